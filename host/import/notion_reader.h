#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "import/archive_unpack.h"
#include "import/import_source.h"

namespace corvella {

// Reads a Notion export (a .zip of "Markdown & CSV"), unpacked into a
// temporary folder that goes afterwards: pages as notes, titles and folders
// without Notion's ids, a page's subpages in a folder named after it, links
// between pages as note links, images and files as attachments, and each
// database as a note with its table, its rows' pages tagged from its tags
// column. A zip of parts (a large workspace) is read as one tree. Answers
// the notes read.
Result<std::size_t> readNotionExport(const std::filesystem::path& zip, const ImportSink& sink,
                                     const UnpackLimits& limits = {});

// True when the zip holds pages or databases named as Notion names them, or
// the parts of a large workspace's export.
Result<bool> looksLikeNotionExport(const std::filesystem::path& zip);

// A file stem or folder name without the " <32 hex digits>" Notion ends it
// with: "Plans 0123456789abcdef0123456789abcdef" is "Plans".
std::string withoutNotionId(std::string_view name);

// The rows of CSV text (RFC 4180: quoted fields, doubled quotes, CRLF or LF).
std::vector<std::vector<std::string>> csvRows(std::string_view text);

}  // namespace corvella
