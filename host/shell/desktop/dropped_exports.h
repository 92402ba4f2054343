#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

// The local paths in a drag's text/uri-list when every one of them is an
// export the importer reads: an .enex file, a .zip or a folder (any case of
// the extension). Empty when any item is something else (an image, a remote
// or non-file address, a file of another kind) or the list is empty: then the
// drop belongs to the page, which keeps its own image drop.
std::vector<std::string> droppedExports(std::string_view uriList);

}  // namespace corvella
