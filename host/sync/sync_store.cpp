#include "sync/sync_store.h"

namespace corvella {

namespace {

// Columns added after the table first shipped; a table made before lacks them.
Result<void> addMissingColumn(Database& db, const char* table, const char* column,
                              const char* definition) {
  CV_ASSIGN(has, db.scalar("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?",
                           {std::string(table), std::string(column)}));
  if (has) return {};
  return db.exec(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + definition);
}

}  // namespace

Result<void> makeSyncTables(Database& db) {
  CV_TRY(db.exec(R"sql(
CREATE TABLE IF NOT EXISTS sync_state (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sync_outbox (seq INTEGER PRIMARY KEY, at TEXT NOT NULL, data BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS sync_peers (
  device TEXT PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '',
  applied INTEGER NOT NULL DEFAULT 0,
  seen_at TEXT
);
CREATE TABLE IF NOT EXISTS sync_rows (
  tbl TEXT NOT NULL,
  pk TEXT NOT NULL,
  at TEXT NOT NULL,
  device TEXT NOT NULL,
  PRIMARY KEY (tbl, pk)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sync_damaged (
  device TEXT NOT NULL,
  seq INTEGER NOT NULL,
  reason TEXT NOT NULL,
  PRIMARY KEY (device, seq)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sync_conflicts (
  version_id TEXT PRIMARY KEY,
  note_id TEXT NOT NULL,
  at TEXT NOT NULL
);
)sql"));
  // What stood under a damaged file's name when it was refused: it is read
  // again only once that changes.
  CV_TRY(addMissingColumn(db, "sync_damaged", "fingerprint", "TEXT NOT NULL DEFAULT ''"));
  // A machine whose next file needs a newer version of this program.
  return addMissingColumn(db, "sync_peers", "needs_update", "INTEGER NOT NULL DEFAULT 0");
}

// A failed query, a missing row and a stored empty text all read as "".
std::string syncState(Database& db, const std::string& key) {
  auto rows = db.query("SELECT value FROM sync_state WHERE key = ?", {key});
  if (!rows) return "";
  auto row = rows->step();
  return row && *row ? std::string(rows->columnText(0)) : "";
}

Result<void> setSyncState(Database& db, const std::string& key, const std::string& value) {
  return db.run(
      "INSERT INTO sync_state (key, value) VALUES (?, ?) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
      {key, value});
}

Result<void> stampRow(Database& db, const std::string& table, const std::string& id,
                      const std::string& at, const std::string& device) {
  // Runs for every row a change touches, so the statement stays prepared.
  CV_ASSIGN(stamp, db.prepared("INSERT INTO sync_rows (tbl, pk, at, device) VALUES (?, ?, ?, ?) "
                               "ON CONFLICT (tbl, pk) DO UPDATE SET at = excluded.at, "
                               "device = excluded.device",
                               {table, id, at, device}));
  CV_TRY(stamp.step());
  return {};
}

}  // namespace corvella
