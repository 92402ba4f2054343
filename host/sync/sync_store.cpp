/*
 * Creates the sync tables and gives string access to the key/value one among them. The tables have
 * to exist before a value is stored, so makeSyncTables runs ahead of the other two functions. A
 * failed write is reported to the caller, while a failed read is not.
 */
#include "sync/sync_store.h"

namespace corvella {

// Each statement is IF NOT EXISTS, so a repeated call keeps the rows already there.
Result<void> makeSyncTables(Database& db) {
  return db.exec(R"sql(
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
)sql");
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

}  // namespace corvella
