#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"
#include "import/import_report.h"
#include "import/import_source.h"

namespace corvella {

// The kinds of export the importer reads.
enum class ImportFormat { Enex, Vault, Keep, Notion };

// "enex", "vault", "keep", "notion"; nothing for another name.
std::optional<ImportFormat> importFormatNamed(std::string_view name);

// The format of a file or folder, told from what it holds: an .enex file
// or a folder of them; a Notion export's .zip; a folder of Keep note files;
// a tree of Markdown files.
Result<ImportFormat> detectImportFormat(const std::filesystem::path& path);

struct ImportRequest {
  std::filesystem::path path;
  std::optional<ImportFormat> format;  // told from the content when absent
  std::string into;                    // a folder to hold the import; empty for none
};

// Reads the source and stores all of it in one transaction, or nothing.
// `follow` gives progress and Cancel (its `note` is not used).
Result<ImportReport> importNotes(Database& db, const Clock& clock, const ImportRequest& request,
                                 const ImportSink& follow = {});

}  // namespace corvella
