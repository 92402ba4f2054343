#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

// Who takes a drag of files from another program.
enum class DropKind {
  Page,     // WebKit, as for any drag: text, links, mixed or remote files
  Exports,  // the importer: every item an .enex, a .zip or a folder
  Images,   // the editor: every item a file of a kind the attachments keep
};

struct DroppedFiles {
  DropKind kind = DropKind::Page;
  std::vector<std::string> paths;  // local paths; empty for the page
};

// Reads a drag's text/uri-list. Exports and images are told by their
// extension (any case); a folder is always an export. A list with anything
// else in it (a remote or non-file address, a file of another kind, exports
// beside images) or with nothing in it belongs to the page.
DroppedFiles droppedFiles(std::string_view uriList);

}  // namespace corvella
