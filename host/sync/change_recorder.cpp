/*
 * Captures local row changes with an SQLite session and stores them as encoded change files in
 * sync_outbox. The before-commit hook set by start leads to storeChanges, which takes the
 * session's changeset, widens its updates to whole rows, passes it to storeChangeset and then
 * opens a fresh session. recordEverything bypasses the session and sends the current rows as
 * inserts through the same storeChangeset. The sequence number, the outbox row and the sync_rows
 * entries are written inside the open transaction, so they commit or roll back with it.
 */
#include "sync/change_recorder.h"

#include <cstdio>

#include "db/schema.h"
#include "sync/change_file.h"
#include "sync/changeset_writer.h"
#include "sync/sync_store.h"
#include "sync/synced_tables.h"

namespace corvella {
namespace {

using RowKeys = std::vector<std::pair<std::string, std::string>>;  // table, id

// Owns copies of a row's values.
struct Values {
  // Entries may be null, meaning the changeset has no value for that column; sqlite3_value_free
  // does nothing with a null.
  std::vector<sqlite3_value*> items;
  ~Values() {
    for (sqlite3_value* v : items) sqlite3_value_free(v);
  }
  void add(sqlite3_value* v) { items.push_back(v ? sqlite3_value_dup(v) : nullptr); }
};

// Finalizes its statement on every way out of a function; finalizing a null statement does
// nothing.
struct RawStatement {
  sqlite3_stmt* stmt = nullptr;
  ~RawStatement() { sqlite3_finalize(stmt); }
};

Error sqliteError(sqlite3* handle, const char* what) {
  return Error{std::string(what) + ": " + sqlite3_errmsg(handle)};
}

std::string valueText(sqlite3_value* v) {
  // The text is asked for before its length, since that call may convert the value and so change
  // the byte count.
  const unsigned char* text = v ? sqlite3_value_text(v) : nullptr;
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_value_bytes(v)))
              : std::string();
}

// The session's changeset again, with every update carrying the whole row:
// before = the old values it has, the current ones for the columns it left
// out (they did not change); after = the current row.
Result<std::string> withWholeRows(sqlite3* handle, const void* data, int size, RowKeys& keys) {
  sqlite3_changeset_iter* iter = nullptr;
  if (sqlite3changeset_start(&iter, size, const_cast<void*>(data)) != SQLITE_OK)
    return Error{"read the session's changeset"};
  ChangesetWriter writer;
  std::string currentTable;
  RawStatement current;
  int rc;
  while ((rc = sqlite3changeset_next(iter)) == SQLITE_ROW) {
    const char* table = nullptr;
    int columns = 0, op = 0, indirect = 0;
    sqlite3changeset_op(iter, &table, &columns, &op, &indirect);
    // A changeset groups its changes by table, so the header and the lookup statement are made
    // once per table.
    if (table != currentTable) {
      currentTable = table;
      unsigned char* pk = nullptr;
      sqlite3changeset_pk(iter, &pk, nullptr);
      writer.table(table, std::vector<unsigned char>(pk, pk + columns));
      sqlite3_finalize(current.stmt);
      current.stmt = nullptr;
      std::string sql = "SELECT * FROM \"" + currentTable + "\" WHERE id = ?";
      if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &current.stmt, nullptr) != SQLITE_OK) {
        sqlite3changeset_finalize(iter);
        return sqliteError(handle, "read the changed rows");
      }
    }
    Values before, after;
    for (int i = 0; i < columns; ++i) {
      sqlite3_value* v = nullptr;
      // An unchanged column of an update comes back as null, and add keeps that null so that
      // indexes still match columns.
      if (op != SQLITE_INSERT && sqlite3changeset_old(iter, i, &v) == SQLITE_OK) before.add(v);
      v = nullptr;
      if (op != SQLITE_DELETE && sqlite3changeset_new(iter, i, &v) == SQLITE_OK) after.add(v);
    }
    // The id is the first column. An update's new values leave the key out, so it is read from the
    // old ones.
    std::string id = valueText(op == SQLITE_INSERT ? after.items[0] : before.items[0]);
    if (op == SQLITE_UPDATE) {
      // A stepped statement takes no new binding until it is reset.
      sqlite3_reset(current.stmt);
      sqlite3_bind_text(current.stmt, 1, id.c_str(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(current.stmt) != SQLITE_ROW) continue;  // gone since: nothing to send
      Values row;
      for (int i = 0; i < columns; ++i) row.add(sqlite3_column_value(current.stmt, i));
      // For a row (a, x, b) whose second column became y, the session gives old (a, x, null) and
      // new (null, y, null); this loop makes them (a, x, b) and (a, y, b).
      for (int i = 0; i < columns; ++i) {
        if (!before.items[i]) before.items[i] = sqlite3_value_dup(row.items[i]);
        sqlite3_value_free(after.items[i]);
        after.items[i] = sqlite3_value_dup(row.items[i]);
      }
    }
    writer.change(op, before.items, after.items);
    keys.emplace_back(currentTable, std::move(id));
  }
  sqlite3changeset_finalize(iter);
  if (rc != SQLITE_DONE) return Error{"read the session's changeset: damaged"};
  return writer.bytes();
}

}  // namespace

Result<std::unique_ptr<ChangeRecorder>> ChangeRecorder::start(Database& db, std::string device,
                                                              const Clock& clock,
                                                              std::function<void()> onStored) {
  std::unique_ptr<ChangeRecorder> recorder(
      new ChangeRecorder(db, std::move(device), clock, std::move(onStored)));
  // The transaction holds the connection while the session and the hook are set up. It is declared
  // after the recorder, so on a failure it ends before ~ChangeRecorder begins its own.
  CV_ASSIGN(tx, db.begin());
  CV_TRY(recorder->newSession());
  // The hook keeps a bare pointer, so the destructor must clear it before the recorder goes.
  db.setBeforeCommit([r = recorder.get()] { r->beforeCommit(); });
  CV_TRY(tx.commit());
  return recorder;
}

ChangeRecorder::~ChangeRecorder() {
  auto tx = db_.begin();  // holds the connection while the hook and session go
  db_.setBeforeCommit(nullptr);
  sqlite3session_delete(session_);
}

Result<void> ChangeRecorder::newSession() {
  if (session_) sqlite3session_delete(session_);
  session_ = nullptr;
  sqlite3* handle = db_.rawHandle();
  if (sqlite3session_create(handle, "main", &session_) != SQLITE_OK)
    return sqliteError(handle, "start recording changes");
  // Only attached tables are watched; writes to others leave nothing in the session.
  for (const char* table : kSyncedTables)
    if (sqlite3session_attach(session_, table) != SQLITE_OK)
      return sqliteError(handle, "start recording changes");
  return {};
}

void ChangeRecorder::pause(bool paused) {
  // Disabling keeps what the session already gathered; changes made meanwhile go unrecorded.
  sqlite3session_enable(session_, paused ? 0 : 1);
}

// Returns nothing, so a failure to store is logged and does not refuse the user's own write here.
void ChangeRecorder::beforeCommit() {
  // On a failure the session keeps its changes, and the next commit sends them.
  if (auto stored = storeChanges(); !stored)
    std::fprintf(stderr, "corvella: sync: keep local changes: %s\n",
                 stored.error().message.c_str());
}

Result<void> ChangeRecorder::storeChanges() {
  if (!session_ || sqlite3session_isempty(session_)) return {};
  int size = 0;
  void* data = nullptr;
  if (sqlite3session_changeset(session_, &size, &data) != SQLITE_OK)
    return sqliteError(db_.rawHandle(), "take the recorded changes");
  RowKeys keys;
  auto whole = withWholeRows(db_.rawHandle(), data, size, keys);
  sqlite3_free(data);
  if (!whole) return whole.error();
  if (!whole->empty()) {
    CV_TRY(storeChangeset(*whole, keys, false));
    if (onStored_) onStored_();
  }
  // A session's changeset covers everything since it was created, so it is replaced once stored,
  // or the next commit would send the same changes again. The error returns above leave the old
  // session in place.
  return newSession();
}

Result<void> ChangeRecorder::storeChangeset(const std::string& changeset, const RowKeys& keys,
                                            bool base) {
  // With no next_seq yet, the first file gets 1 and "2" is stored below for the next one.
  std::string next = syncState(db_, "next_seq");
  ChangeFile file{
      device_,  next.empty() ? 1 : std::stoll(next), formatISO(clock_.now()), kSchemaVersion, base,
      changeset};
  std::string bytes = encodeChangeFile(file);
  sqlite3* handle = db_.rawHandle();
  RawStatement insert;
  if (sqlite3_prepare_v2(handle, "INSERT INTO sync_outbox (seq, at, data) VALUES (?, ?, ?)", -1,
                         &insert.stmt, nullptr) != SQLITE_OK)
    return sqliteError(handle, "keep the changes to send");
  sqlite3_bind_int64(insert.stmt, 1, file.seq);
  sqlite3_bind_text(insert.stmt, 2, file.at.c_str(), -1, SQLITE_TRANSIENT);
  // SQLITE_STATIC makes no copy, so bytes must stay unchanged until the step below is done.
  sqlite3_bind_blob(insert.stmt, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  if (sqlite3_step(insert.stmt) != SQLITE_DONE)
    return sqliteError(handle, "keep the changes to send");
  CV_TRY(setSyncState(db_, "next_seq", std::to_string(file.seq + 1)));
  // One entry per row: a later change overwrites the time and machine of the earlier one.
  for (const auto& [table, id] : keys)
    CV_TRY(
        db_.run("INSERT INTO sync_rows (tbl, pk, at, device) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (tbl, pk) DO UPDATE SET at = excluded.at, device = excluded.device",
                {table, id, file.at, device_}));
  return {};
}

Result<void> ChangeRecorder::flush() {
  // An empty transaction is enough, since its commit runs the hook and so storeChanges.
  CV_ASSIGN(tx, db_.begin());
  return tx.commit();
}

Result<void> ChangeRecorder::recordEverything() {
  // One transaction around all the reads keeps the tables in step with each other and with the
  // sequence number taken.
  CV_ASSIGN(tx, db_.begin());
  sqlite3* handle = db_.rawHandle();
  ChangesetWriter writer;
  RowKeys keys;
  for (const char* table : kSyncedTables) {
    RawStatement rows;
    std::string sql = std::string("SELECT * FROM \"") + table + "\"";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &rows.stmt, nullptr) != SQLITE_OK)
      return sqliteError(handle, "read the data to send");
    int columns = sqlite3_column_count(rows.stmt);
    // The table header waits for the first row, so an empty table adds nothing to the changeset.
    bool started = false;
    while (sqlite3_step(rows.stmt) == SQLITE_ROW) {
      if (!started) {
        std::vector<unsigned char> pk(static_cast<std::size_t>(columns), 0);
        pk[0] = 1;  // every synced table is keyed by its first column, id
        writer.table(table, pk);
        started = true;
      }
      Values row;
      // sqlite3_column_value gives an unprotected value that does not outlast the next step; the
      // copy can be read with the sqlite3_value functions.
      for (int i = 0; i < columns; ++i) row.add(sqlite3_column_value(rows.stmt, i));
      writer.change(SQLITE_INSERT, {}, row.items);
      keys.emplace_back(table, valueText(row.items[0]));
    }
  }
  CV_TRY(storeChangeset(writer.bytes(), keys, true));  // also when empty: readers start from it
  return tx.commit();
}

}  // namespace corvella
