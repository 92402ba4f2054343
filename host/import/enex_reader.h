#pragma once

#include <filesystem>

#include "core/result.h"
#include "import/import_source.h"

namespace corvella {

// Reads an Evernote export (.enex) note by note with a streaming reader, so
// a file of any size is read in the memory of its largest note. Each note
// goes to the sink with the file's name as its folder; answers the number of
// notes read. A file that is not an export, or that breaks off, fails with
// its name and where.
Result<std::size_t> readEnexFile(const std::filesystem::path& file, const ImportSink& sink);

// Evernote's "20240131T083000Z" as ISO text ("2024-01-31T08:30:00Z"); empty
// when it is not that form.
std::string enexTime(std::string_view text);

}  // namespace corvella
