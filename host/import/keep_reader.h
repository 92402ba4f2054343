#pragma once

#include <filesystem>

#include "core/result.h"
#include "import/import_source.h"

namespace corvella {

// Reads Google Keep's Takeout folder (one .json file per note, images beside
// them): text, check lists as checkboxes, labels as tags, pinned, created
// and edited times, attached images; archived notes go to "Keep archive",
// trashed ones are left out and counted in `trashed`. A file that is not a
// Keep note fails the import with its name. Answers the notes read.
Result<std::size_t> readKeepFolder(const std::filesystem::path& folder, const ImportSink& sink, std::size_t& trashed);

// True when the folder holds at least one Keep note file.
bool looksLikeKeepFolder(const std::filesystem::path& folder);

}  // namespace corvella
