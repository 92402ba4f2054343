#include "sync/change_recorder.h"

#include <cstdio>

#include "db/changeset_iterator.h"
#include "db/schema.h"
#include "sync/change_file.h"
#include "sync/changeset_writer.h"
#include "sync/sync_store.h"
#include "sync/synced_tables.h"

namespace corvella {
namespace {

using RowKeys = std::vector<std::pair<std::string, std::string>>;  // table, id

constexpr const char* kInsertOutbox = "INSERT INTO sync_outbox (seq, at, data) VALUES (?, ?, ?)";

// Every value of the statement's current row.
Result<std::vector<Value>> rowValues(const Statement& stmt) {
  std::vector<Value> row;
  for (int i = 0; i < stmt.columnCount(); ++i) {
    CV_ASSIGN(value, stmt.columnValue(i));
    row.push_back(std::move(value));
  }
  return row;
}

// The row as it stands now, or an empty vector when it has gone since.
Result<std::vector<Value>> currentRow(Database& db, const std::string& sql, const std::string& id,
                                      int columns) {
  CV_ASSIGN(stmt, db.prepared(sql.c_str(), {id}));
  CV_ASSIGN(found, stmt.step());
  if (!found) return std::vector<Value>();
  if (stmt.columnCount() != columns) return Error{"the table's columns changed"};
  return rowValues(stmt);
}

// One change file's bytes in the outbox, until a pass writes them to the folder.
Result<void> keepToSend(Database& db, const ChangeFile& file, std::string_view bytes) {
  CV_ASSIGN(insert, db.prepared(kInsertOutbox, {file.seq, file.at}));
  CV_TRY(insert.bindBlob(3, bytes));
  CV_TRY(insert.step());
  return {};
}

// The session's changeset again, with every update carrying the whole row:
// before = the old values it has, the current ones for the columns it left
// out (they did not change); after = the current row.
Result<std::string> withWholeRows(Database& db, std::string_view changeset, RowKeys& keys) {
  CV_ASSIGN(iter, ChangesetIterator::start(changeset));
  ChangesetWriter writer;
  std::string currentTable, rowSql;
  while (true) {
    CV_ASSIGN(more, iter.next());
    if (!more) break;
    Change change = iter.change();
    CV_ASSIGN(op, change.op());
    if (op.table != currentTable) {
      currentTable = op.table;
      CV_ASSIGN(primaryKey, change.primaryKey());
      writer.table(currentTable, primaryKey);
      rowSql = "SELECT * FROM \"" + currentTable + "\" WHERE id = ?";
    }
    std::vector<Value> before, after;
    if (op.op != SQLITE_INSERT) {
      CV_ASSIGN(old, change.oldRow());
      before = std::move(old);
    }
    if (op.op != SQLITE_DELETE) {
      CV_ASSIGN(now, change.newRow());
      after = std::move(now);
    }
    std::string id = (op.op == SQLITE_INSERT ? after : before)[0].text();
    if (op.op == SQLITE_UPDATE) {
      auto row = currentRow(db, rowSql, id, op.columns);
      if (!row) return wrap("read the changed rows: ", row.error());
      if (row->empty()) continue;  // gone since: nothing to send
      for (int i = 0; i < op.columns; ++i) {
        if (before[i].absent()) {
          CV_ASSIGN(same, (*row)[i].copy());
          before[i] = std::move(same);
        }
        after[i] = std::move((*row)[i]);
      }
    }
    writer.change(op.op, before, after);
    keys.emplace_back(currentTable, std::move(id));
  }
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
  session_.reset();
}

Result<void> ChangeRecorder::newSession() {
  session_.reset();
  auto session = Session::create(db_, kSyncedTables);
  if (!session) return wrap("start recording changes: ", session.error());
  session_.emplace(std::move(*session));
  return {};
}

void ChangeRecorder::pause(bool paused) {
  if (session_) session_->setEnabled(!paused);
}

// Returns nothing, so a failure to store is logged and does not refuse the user's own write here.
void ChangeRecorder::beforeCommit() {
  // On a failure the session keeps its changes, and the next commit sends them.
  if (auto stored = storeChanges(); !stored)
    std::fprintf(stderr, "corvella: sync: keep local changes: %s\n",
                 stored.error().message.c_str());
}

Result<void> ChangeRecorder::storeChanges() {
  if (!session_ || session_->empty()) return {};
  CV_ASSIGN(recorded, session_->changeset());
  RowKeys keys;
  auto whole = withWholeRows(db_, recorded, keys);
  if (!whole) return wrap("read the session's changeset: ", whole.error());
  if (!whole->empty()) {
    CV_TRY(storeChangeset(*whole, keys, false));
    if (onStored_) onStored_();
  }
  return newSession();
}

Result<void> ChangeRecorder::storeChangeset(const std::string& changeset, const RowKeys& keys,
                                            bool base) {
  std::string next = syncState(db_, "next_seq");
  ChangeFile file{
      device_,  next.empty() ? 1 : std::stoll(next), formatISO(clock_.now()), kSchemaVersion, base,
      changeset};
  std::string bytes = encodeChangeFile(file);
  if (auto kept = keepToSend(db_, file, bytes); !kept)
    return wrap("keep the changes to send: ", kept.error());
  CV_TRY(setSyncState(db_, "next_seq", std::to_string(file.seq + 1)));
  for (const auto& [table, id] : keys) CV_TRY(stampRow(db_, table, id, file.at, device_));
  return {};
}

Result<void> ChangeRecorder::flush() {
  // An empty transaction is enough, since its commit runs the hook and so storeChanges.
  CV_ASSIGN(tx, db_.begin());
  return tx.commit();
}

Result<void> ChangeRecorder::recordEverything() {
  CV_ASSIGN(tx, db_.begin());
  ChangesetWriter writer;
  RowKeys keys;
  for (const char* table : kSyncedTables) {
    auto rows = db_.query(std::string("SELECT * FROM \"") + table + "\"");
    if (!rows) return wrap("read the data to send: ", rows.error());
    bool started = false;
    while (true) {
      auto more = rows->step();
      if (!more) return wrap("read the data to send: ", more.error());
      if (!*more) break;
      if (!started) {
        std::vector<unsigned char> pk(static_cast<std::size_t>(rows->columnCount()), 0);
        pk[0] = 1;  // every synced table is keyed by its first column, id
        writer.table(table, pk);
        started = true;
      }
      CV_ASSIGN(row, rowValues(*rows));
      keys.emplace_back(table, row[0].text());
      writer.change(SQLITE_INSERT, {}, row);
    }
  }
  CV_TRY(storeChangeset(writer.bytes(), keys, true));  // also when empty: readers start from it
  return tx.commit();
}

}  // namespace corvella
