#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "backup/backup_file.h"
#include "core/result.h"
#include "db/database.h"
#include "exchange/progress.h"

namespace corvella {

// Bound operations: each answers the empty text on success or cancel, "not
// ready" without a window, or "export failed: ..." / "import failed...".
// Success shows a toast; an import also sends "data-imported".
std::string ExportBackupDialog(App& app);
std::string ImportBackupDialog(App& app);

// The backup file of every backup table as of `now`, written to `out` as the
// rows are read, in memory that does not grow with them; answers the bytes
// written. Progress counts the tables read.
Result<std::size_t> writeBackup(Database& db, const Clock& clock, const TextSink& out,
                                const ExchangeProgress& progress = {});
// The same file as one text.
Result<std::string> exportBackup(Database& db, const Clock& clock,
                                 const ExchangeProgress& progress = {});

// Merges a backup file's rows by id, one transaction per table in the fixed
// order, all under the local user; progress counts rows of the whole file,
// reported every few hundred and once it is all stored. Answers the number of rows read from the
// file, or the operation's full error text ("import failed: not a valid
// backup file", "import failed on <table>: <cause>").
Result<std::int64_t> importBackup(Database& db, const Clock& clock, std::string_view text,
                                  const ExchangeProgress& progress = {});

// What the dialogs and the command line do once the file is chosen. Errors
// carry the dialogs' full texts ("export failed: ...", "import failed: ...").
// The export answers the bytes written; the import the rows read, and it
// sends "data-imported".
Result<std::size_t> exportBackupFile(App& app, const std::filesystem::path& path,
                                     const ExchangeProgress& progress = {});
Result<std::int64_t> importBackupFile(App& app, const std::filesystem::path& path,
                                      const ExchangeProgress& progress = {});

}  // namespace corvella
