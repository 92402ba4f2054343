#include "backup/json_backup.h"

#include <algorithm>

#include "backup/backup_file.h"
#include "backup/collect_table.h"
#include "core/data_dir.h"
#include "core/local_time.h"
#include "dbapi/bridge.h"
#include "exchange/toast.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const FileFilter kBackupFilter{"JSON backup", {"*.json"}};

}  // namespace

Result<std::string> exportBackup(Database& db, const Clock& clock,
                                 const ExchangeProgress& progress) {
  const std::string createdAt = formatISO(clock.now());
  QueryBridge bridge(db, clock);
  std::vector<TableRows> tables;
  const std::size_t total = std::size(kBackupTables);
  for (const char* table : kBackupTables) {
    CV_ASSIGN(rows, collectTable(bridge, table));
    tables.push_back({table, std::move(rows)});
    progress.report(table, tables.size(), total);
  }
  return encodeBackupFile(createdAt, std::move(tables));
}

Result<std::int64_t> importBackup(Database& db, const Clock& clock, std::string_view text,
                                  const ExchangeProgress& progress) {
  auto tables = parseBackupFile(text);
  if (!tables) return Error{"import failed: not a valid backup file"};
  QueryBridge bridge(db, clock);
  std::size_t total = 0;
  for (const TableRows& t : *tables)
    if (std::find(std::begin(kBackupTables), std::end(kBackupTables), t.table) !=
        std::end(kBackupTables))
      total += t.rows.size();
  std::size_t count = 0;
  for (const char* name : kBackupTables) {
    auto found = std::find_if(tables->begin(), tables->end(),
                              [name](const TableRows& t) { return t.table == name; });
    if (found == tables->end() || found->rows.empty()) continue;
    auto failed = [name](const Error& e) {
      return Error{"import failed on " + std::string(name) + ": " + e.message};
    };
    // Still one transaction per table; the batches inside it only give progress.
    auto tx = db.begin();
    if (!tx) return failed(tx.error());
    Json::array_t& rows = found->rows;
    for (std::size_t from = 0; from < rows.size(); from += kProgressEvery) {
      const std::size_t to = std::min(rows.size(), from + kProgressEvery);
      Json::array_t batch(std::make_move_iterator(rows.begin() + from),
                          std::make_move_iterator(rows.begin() + to));
      for (auto& row : batch) row["user_id"] = kLocalUserId;
      auto stored = bridge.importRows(name, std::move(batch));
      if (!stored) return failed(stored.error());
      count += *stored;
      progress.report("records", count, total);
    }
    if (auto committed = tx->commit(); !committed) return failed(committed.error());
  }
  progress.finish(count, total);
  return static_cast<std::int64_t>(count);
}

Result<std::size_t> exportBackupFile(App& app, const fs::path& path,
                                     const ExchangeProgress& progress) {
  auto db = app.waitForDatabase();
  if (!db) return Error{"export failed: " + db.error().message};
  auto file = exportBackup(**db, app.clock(), progress);
  if (!file) return Error{"export failed: " + file.error().message};
  if (auto written = writeFile(path, *file, fs::perms(0644)); !written)
    return Error{"export failed: " + written.error().message};
  progress.finish(std::size(kBackupTables), std::size(kBackupTables));
  return file->size();
}

Result<std::int64_t> importBackupFile(App& app, const fs::path& path,
                                      const ExchangeProgress& progress) {
  auto text = readFile(path);
  if (!text) return Error{"import failed: " + text.error().message};
  auto db = app.waitForDatabase();
  if (!db) return Error{"import failed: " + db.error().message};
  CV_ASSIGN(count, importBackup(**db, app.clock(), *text, progress));
  app.emit("data-imported");
  return count;
}

std::string ExportBackupDialog(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  const std::string path =
      shell->saveFileDialog({"Export Corvella backup",
                             "corvella-backup-" + localDate(app.clock().now()) + ".json",
                             {kBackupFilter}});
  if (path.empty()) return "";
  if (auto written = exportBackupFile(app, path, windowProgress(app, "export-backup")); !written)
    return written.error().message;
  exchangeToast(app, "Backup saved: " + fs::path(path).filename().string());
  return "";
}

std::string ImportBackupDialog(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  const std::string path = shell->openFileDialog({"Import Corvella backup", "", {kBackupFilter}});
  if (path.empty()) return "";
  auto count = importBackupFile(app, path, windowProgress(app, "import-backup"));
  if (!count) return count.error().message;
  exchangeToast(app, "Backup imported: " + std::to_string(*count) + " records");
  return "";
}

}  // namespace corvella
