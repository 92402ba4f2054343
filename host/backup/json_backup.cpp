#include "backup/json_backup.h"

#include <algorithm>

#include "backup/backup_file.h"
#include "core/data_dir.h"
#include "core/local_time.h"
#include "core/replacing_file.h"
#include "core/tags.h"
#include "dbapi/bridge.h"
#include "dbapi/bulk_write.h"
#include "exchange/toast.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const FileFilter kBackupFilter{"JSON backup", {"*.json"}};

// Merges one batch of a table's rows under the local user, inside the
// caller's transaction, with the table's index paused by the caller. A
// note's tags that break the names' rules are repaired rather than refused,
// so one odd note cannot stop a whole backup; a file without them (made
// before notes had tags) leaves new notes without tags and others as they are.
Result<std::size_t> mergeRows(QueryBridge& bridge, const char* table, Json::array_t rows) {
  const bool notes = std::string_view(table) == "notes";
  for (Json& row : rows) {
    row["user_id"] = kLocalUserId;
    if (!notes || !row.is_object()) continue;
    if (auto tags = row.find("tags"); tags != row.end()) *tags = repairTags(*tags);
  }
  return bridge.storeRows(table, std::move(rows), true);
}

// The import as rows are read: all in one transaction, in the file's order,
// each table's full-text index filled once at the end. Answers the rows
// stored, or how the read ended when it did not; then nothing is stored.
struct Streamed {
  // kStopped also stands for a failed begin, index rebuild or commit. The cause is dropped here;
  // the import by table that follows reports its own.
  BackupRead outcome;
  std::size_t count;
};

Streamed importStreamed(Database& db, const Clock& clock, std::string_view text,
                        const ExchangeProgress& progress) {
  // An extra pass over the text, needed only so that progress has a total before the first row is
  // parsed.
  const std::size_t total = countBackupRows(text);
  QueryBridge bridge(db, clock);
  auto tx = db.begin();
  if (!tx) return {BackupRead::kStopped, 0};
  auto bulk = BulkWrite::start(db, nullptr);
  if (!bulk) return {BackupRead::kStopped, 0};
  std::vector<const char*> paused;
  std::size_t count = 0;
  // The batch size also sets how often progress is reported. With a size of 3, a table of 7 rows
  // arrives as batches of 3, 3 and 1, since the end of a table hands over what is left.
  const BackupRead outcome = readBackupFile(
      text, kProgressEvery, [&](const std::string& name, Json::array_t& rows) {
        auto table = std::find(kBackupTables.begin(), kBackupTables.end(), name);
        // Rows of a table that is not a backup table are passed over without stopping the read.
        if (table == kBackupTables.end()) return true;
        // A table can arrive in several batches, but its index is paused at the first one only.
        // The list keeps pointers from kBackupTables, because the name belongs to the reader and
        // changes with the next table.
        if (std::find(paused.begin(), paused.end(), *table) == paused.end()) {
          if (!pauseIndex(db, *table)) return false;
          paused.push_back(*table);
        }
        // The rows can be moved out because the reader clears its batch after each call.
        auto stored = mergeRows(bridge, *table, std::move(rows));
        if (!stored) return false;
        count += *stored;
        // The total comes from a plain text scan that does not decode escapes in names, so it can
        // be lower than the rows parsed. With a total of 0 and 7 rows stored, this reports 7 of 7.
        progress.report("records", count, std::max(count, total));
        return true;
      });
  if (outcome != BackupRead::kDone) return {outcome, 0};
  // The rebuild comes before the commit, so rows and index become visible together or not at all.
  for (const char* table : paused)
    if (!rebuildIndex(db, table)) return {BackupRead::kStopped, 0};
  if (!bulk->finish() || !tx->commit()) return {BackupRead::kStopped, 0};
  return {BackupRead::kDone, count};
}

// The import table by table in the fixed order, one transaction each, from
// the whole parsed file: what a file the streamed import cannot take gets.
// A failing table stops it there, and the tables before it stay imported.
Result<std::size_t> importByTable(Database& db, const Clock& clock, std::string_view text,
                                  const ExchangeProgress& progress) {
  auto tables = parseBackupFile(text);
  if (!tables) return Error{"import failed: not a valid backup file"};
  QueryBridge bridge(db, clock);
  // Counts rows of known tables only, as the loop below never stores the others.
  std::size_t total = 0;
  for (const TableRows& t : *tables)
    if (isBackupTable(t.table)) total += t.rows.size();
  std::size_t count = 0;
  for (const char* name : kBackupTables) {
    auto found = std::find_if(tables->begin(), tables->end(),
                              [name](const TableRows& t) { return t.table == name; });
    // A table that is absent or empty costs no transaction and leaves its index alone.
    if (found == tables->end() || found->rows.empty()) continue;
    auto failed = [name](const Error& e) {
      return Error{"import failed on " + std::string(name) + ": " + e.message};
    };
    auto tx = db.begin();
    if (!tx) return failed(tx.error());
    auto bulk = BulkWrite::start(db, nullptr);
    if (!bulk) return failed(bulk.error());
    if (auto paused = pauseIndex(db, name); !paused) return failed(paused.error());
    Json::array_t& rows = found->rows;
    for (std::size_t from = 0; from < rows.size(); from += kProgressEvery) {
      const std::size_t to = std::min(rows.size(), from + kProgressEvery);
      // Moving the elements out leaves the array's length unchanged, so the loop's bound stays
      // valid. With 7 rows and a step of 3 the ranges are 0 to 3, 3 to 6 and 6 to 7.
      Json::array_t batch(std::make_move_iterator(rows.begin() + from),
                          std::make_move_iterator(rows.begin() + to));
      auto stored = mergeRows(bridge, name, std::move(batch));
      if (!stored) return failed(stored.error());
      count += *stored;
      progress.report("records", count, total);
    }
    // Each table's index is filled again within that table's own transaction, before the next
    // table starts.
    if (auto rebuilt = rebuildIndex(db, name); !rebuilt) return failed(rebuilt.error());
    if (auto committed = tx->commit(); !committed) return failed(committed.error());
  }
  return count;
}

}  // namespace

Result<std::size_t> writeBackup(Database& db, const Clock& clock, const TextSink& out,
                                const ExchangeProgress& progress) {
  QueryBridge bridge(db, clock);
  std::size_t tablesRead = 0;
  auto readTable = [&](const char* table, const TakeRow& take) -> Result<void> {
    bool notWritten = false;  // the file failed, not the read: its error goes on unchanged
    auto read = bridge.eachRow(table, [&](Json& row) -> Result<void> {
      auto taken = take(row);
      notWritten = !taken;
      return taken;
    });
    if (!read)
      return notWritten ? read.error()
                        : Error{"read " + std::string(table) + ": " + read.error().message};
    progress.report(table, ++tablesRead, std::size(kBackupTables));
    return {};
  };
  return writeBackupFile(formatISO(clock.now()), readTable, out);
}

Result<std::string> exportBackup(Database& db, const Clock& clock,
                                 const ExchangeProgress& progress) {
  std::string file;
  CV_TRY(writeBackup(
      db, clock,
      [&file](std::string_view text) -> Result<void> {
        file += text;
        return {};
      },
      progress));
  return file;
}

Result<std::int64_t> importBackup(Database& db, const Clock& clock, std::string_view text,
                                  const ExchangeProgress& progress) {
  // The streamed import's transaction ends when the call returns, before the import by table
  // begins its own.
  auto [outcome, count] = importStreamed(db, clock, text, progress);
  if (outcome == BackupRead::kInvalid) return Error{"import failed: not a valid backup file"};
  // A write that failed, or a name given twice, left nothing stored: the
  // import table by table then stores and reports exactly what it can.
  if (outcome != BackupRead::kDone) {
    // Progress starts again from the first row here, whatever the streamed attempt had already
    // reported.
    CV_ASSIGN(stored, importByTable(db, clock, text, progress));
    count = stored;
  }
  progress.finish(count, count);
  return static_cast<std::int64_t>(count);
}

Result<std::size_t> exportBackupFile(App& app, const fs::path& path,
                                     const ExchangeProgress& progress) {
  auto db = app.waitForDatabase();
  if (!db) return Error{"export failed: " + db.error().message};
  auto file = ReplacingFile::create(path, fs::perms(0644));
  if (!file) return Error{"export failed: " + file.error().message};
  // Rows go into the file as they are read; the earlier file stays until the last is written.
  auto written = writeBackup(
      **db, app.clock(), [&file](std::string_view text) { return file->write(text); }, progress);
  if (!written) return Error{"export failed: " + written.error().message};
  if (auto finished = file->finish(); !finished)
    return Error{"export failed: " + finished.error().message};
  progress.finish(std::size(kBackupTables), std::size(kBackupTables));
  return *written;
}

Result<std::int64_t> importBackupFile(App& app, const fs::path& path,
                                      const ExchangeProgress& progress) {
  auto text = readFile(path);
  if (!text) return Error{"import failed: " + text.error().message};
  auto db = app.waitForDatabase();
  if (!db) return Error{"import failed: " + db.error().message};
  // Errors pass through unchanged, since importBackup already words them in full.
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
