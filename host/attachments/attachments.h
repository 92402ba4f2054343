#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace corvella {

// The largest attachment accepted, in decoded bytes (25 MiB; exactly this many is fine).
inline constexpr std::size_t kMaxAttachmentBytes = 25 * 1024 * 1024;

// The short path prefix under which stored attachments are addressed and served.
inline constexpr std::string_view kAttachmentsPrefix = "/attachments/";

// The attachments folder beside the database, created (0700) on every look-up.
// Fails with "no attachments dir" when the configuration folder is unknown.
Result<std::filesystem::path> attachmentsDir();

// The extension as stored: one leading dot dropped, lower-cased, only a-z and 0-9
// kept; "png" when nothing is left.
std::string cleanExtension(std::string_view extension);

// Stores a data URL or bare base64 text as <uuid>.<ext> (0600) in the attachments
// folder and returns "/attachments/<uuid>.<ext>".
Result<std::string> SaveAttachment(std::string_view data, std::string_view extension);

}  // namespace corvella
