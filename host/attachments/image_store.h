#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace corvella {

// The file patterns an image dialog offers: the kinds `imageExtension` knows.
std::vector<std::string> imagePatterns();

// Stores image bytes as an attachment named by what the bytes are (never by a
// name the user gave) and answers "/attachments/<uuid>.<ext>". Refuses what is
// not a kept image kind (SVG included) and anything over 25 MB.
Result<std::string> storeImage(std::string_view bytes);

// The same for an image file the user chose; a file that is too large is
// refused before it is read.
Result<std::string> storeImageFile(const std::filesystem::path& file);

}  // namespace corvella
