#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/result.h"

namespace corvella {

// A value bound to a statement parameter.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlArgs = std::vector<SqlValue>;

class Statement;
class Transaction;
class Value;
class Session;
struct ChangesetHandlers;

// The one database connection of the process. Every statement, result set and
// transaction holds the connection's lock for its whole life, so all users of
// the handle are serialised on it; the lock is recursive so that statements
// inside a transaction on the same thread pass.
class Database {
 public:
  // Opens (or creates) the file with the pragmas every connection gets.
  static Result<std::unique_ptr<Database>> open(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs a script of one or more statements without arguments.
  Result<void> exec(std::string_view script);
  // Prepares one statement and binds its arguments; the statement holds the connection.
  Result<Statement> query(std::string_view sql, const SqlArgs& args = {});
  // The same for a fixed text run again and again: prepared once, kept by the
  // connection between uses.
  Result<Statement> prepared(const char* sql, const SqlArgs& args = {});
  // Runs one statement to its end.
  Result<void> run(std::string_view sql, const SqlArgs& args = {});
  // Reads the first column of the first row as an integer (0 when there is no row).
  Result<std::int64_t> scalar(std::string_view sql, const SqlArgs& args = {});
  // Begins a transaction that rolls back unless committed.
  Result<Transaction> begin();

  // Rows changed by the last INSERT, UPDATE or DELETE on this connection.
  std::int64_t changes();
  // Rows changed by every INSERT, UPDATE and DELETE since the connection opened
  // (rolled-back ones too): while it stands still, nothing has been written.
  std::int64_t totalChanges();

  // Runs inside the outermost transaction just before it commits, so what it
  // writes commits with it; a failure is its own to report and the
  // transaction commits anyway. Null removes it.
  void setBeforeCommit(std::function<void()> hook);

 private:
  explicit Database(sqlite3* handle) : handle_(handle) {}
  // The connection's last error; a broken table rule is told apart by its kind.
  Error lastError() const;

  friend class Statement;
  friend class Transaction;
  friend class Session;
  friend Result<void> applyChangeset(Database& db, std::string_view changeset,
                                     const ChangesetHandlers& handlers);
  sqlite3* handle_;
  std::recursive_mutex mutex_;
  int depth_ = 0;  // open transactions, the outermost first; guarded by mutex_
  std::function<void()> beforeCommit_;  // guarded by mutex_
  std::unordered_map<std::string, sqlite3_stmt*> kept_;  // idle prepared(); guarded by mutex_
};

// A prepared statement and, while it lives, the connection.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  ~Statement();

  // Advances to the next row: true when a row is ready, false when done.
  Result<bool> step();

  int columnCount() const { return sqlite3_column_count(stmt_); }
  const char* columnName(int i) const { return sqlite3_column_name(stmt_, i); }
  int columnType(int i) const { return sqlite3_column_type(stmt_, i); }
  std::int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
  double columnDouble(int i) const { return sqlite3_column_double(stmt_, i); }
  std::string_view columnText(int i) const;
  bool columnIsNull(int i) const { return columnType(i) == SQLITE_NULL; }
  // A copy of the column's value that outlives the row (db/value.h).
  Result<Value> columnValue(int i) const;

  // Binds bytes as a blob to the parameter at `index` (from 1), after the
  // arguments the statement was made with.
  Result<void> bindBlob(int index, std::string_view bytes);

 private:
  Statement(Database& db, sqlite3_stmt* stmt, std::unique_lock<std::recursive_mutex> lock)
      : db_(&db), stmt_(stmt), lock_(std::move(lock)) {}
  Result<void> bind(const SqlArgs& args);

  friend class Database;
  Database* db_;
  sqlite3_stmt* stmt_;
  std::unique_lock<std::recursive_mutex> lock_;
  bool keep_ = false;  // back to the connection's kept statements when done
};

// A transaction that holds the connection until it commits, and rolls back in
// its destructor unless committed. Begun inside another on the same thread,
// it nests (a savepoint): its commit keeps its changes in the outer one.
class Transaction {
 public:
  Transaction(Transaction&& other) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();

  Result<void> commit();

 private:
  Transaction(Database& db, std::unique_lock<std::recursive_mutex> lock, std::string name)
      : db_(&db), lock_(std::move(lock)), name_(std::move(name)) {}

  friend class Database;
  Database* db_;
  std::unique_lock<std::recursive_mutex> lock_;
  std::string name_;
  bool open_ = true;
};

}  // namespace corvella
