/*
 * Opens the process's SQLite connection and hands out statements and savepoint transactions that
 * carry its recursive lock with them. A query locks, prepares and binds, then moves the lock into
 * the Statement, so other threads wait until that object is destroyed, while calls on the same
 * thread pass. Nested transactions are savepoints named by depth, and the outermost commit runs
 * the hook first. Statements from prepared() go back to a cache when destroyed, and the Database
 * must outlive everything it hands out.
 */
#include "db/database.h"

#include "db/fts_rank.h"
#include "db/value.h"

namespace corvella {

Result<std::unique_ptr<Database>> Database::open(const std::filesystem::path& file) {
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &handle,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    // SQLite may return a handle even when opening fails. Its message is copied before the close
    // frees it; without a handle only the result code can be described.
    Error e{handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)};
    sqlite3_close_v2(handle);
    return e;
  }
  std::unique_ptr<Database> db(new Database(handle));
  sqlite3_extended_result_codes(handle, 1);
  CV_TRY(
      db->exec("PRAGMA journal_mode = WAL; PRAGMA busy_timeout = 5000; PRAGMA foreign_keys = 1;"));
  if (registerRankFunctions(handle) != SQLITE_OK) return db->lastError();
  return db;
}

Error Database::lastError() const {
  // Extended codes keep the primary code in the low byte: a unique violation is 2067 (0x813), and
  // 0x813 & 0xff is 19, SQLITE_CONSTRAINT.
  bool constraint = (sqlite3_extended_errcode(handle_) & 0xff) == SQLITE_CONSTRAINT;
  return Error{sqlite3_errmsg(handle_), constraint ? ErrorKind::kConstraint : ErrorKind::kOther};
}

Database::~Database() {
  // Kept statements go first: sqlite3_close_v2 leaves the connection open for as long as a
  // statement on it remains.
  for (auto& [sql, stmt] : kept_) sqlite3_finalize(stmt);
  sqlite3_close_v2(handle_);
}

Result<void> Database::exec(std::string_view script) {
  std::lock_guard lock(mutex_);
  // The copy supplies the terminating zero sqlite3_exec needs, which a string_view need not have.
  // A script stops at its first failing statement, and earlier ones stand unless a transaction
  // around them rolls back.
  std::string sql(script);
  char* message = nullptr;
  if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    Error e{message ? message : sqlite3_errmsg(handle_)};
    sqlite3_free(message);
    return e;
  }
  return {};
}

Result<Statement> Database::query(std::string_view sql, const SqlArgs& args) {
  std::unique_lock lock(mutex_);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK)
    return lastError();
  // SQLite answers OK with a null statement for text that is blank or only a comment.
  if (!stmt) return Error{"empty statement"};
  Statement statement(*this, stmt, std::move(lock));
  CV_TRY(statement.bind(args));
  return statement;
}

Result<Statement> Database::prepared(const char* sql, const SqlArgs& args) {
  std::unique_lock lock(mutex_);
  sqlite3_stmt* stmt = nullptr;
  // Taken out while in use: the same text run again meanwhile gets a statement of its own.
  if (auto kept = kept_.find(sql); kept != kept_.end()) {
    stmt = kept->second;
    kept_.erase(kept);
  } else if (sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
             SQLITE_OK) {
    return lastError();
  }
  if (!stmt) return Error{"empty statement"};
  Statement statement(*this, stmt, std::move(lock));
  // Set before binding, so that a statement whose binding fails still goes back to the cache.
  statement.keep_ = true;
  CV_TRY(statement.bind(args));
  return statement;
}

Result<void> Database::run(std::string_view sql, const SqlArgs& args) {
  CV_ASSIGN(stmt, query(sql, args));
  for (;;) {
    CV_ASSIGN(row, stmt.step());
    if (!row) return {};
  }
}

Result<std::int64_t> Database::scalar(std::string_view sql, const SqlArgs& args) {
  CV_ASSIGN(stmt, query(sql, args));
  CV_ASSIGN(row, stmt.step());
  return row ? stmt.columnInt(0) : 0;
}

Result<Transaction> Database::begin() {
  std::unique_lock lock(mutex_);
  // A savepoint outside any transaction begins one; inside one (this thread
  // holds the lock, so it is its own) it nests.
  std::string name = "tx" + std::to_string(depth_);
  // The first transaction is "tx0" and one begun inside it "tx1". The depth rises only once the
  // savepoint exists, so a failure here leaves nothing to undo.
  CV_TRY(exec("SAVEPOINT " + name));
  ++depth_;
  return Transaction(*this, std::move(lock), std::move(name));
}

std::int64_t Database::changes() {
  std::lock_guard lock(mutex_);
  return sqlite3_changes64(handle_);
}

std::int64_t Database::totalChanges() {
  std::lock_guard lock(mutex_);
  return sqlite3_total_changes64(handle_);
}

void Database::setBeforeCommit(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  beforeCommit_ = std::move(hook);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), lock_(std::move(other.lock_)), keep_(other.keep_) {
  other.stmt_ = nullptr;
}

Statement::~Statement() {
  if (!stmt_) return;
  if (keep_) {
    // The reset ends any read still under way, and clearing drops the old arguments so the next
    // user cannot inherit them. If the same text is already idle in the cache, emplace refuses and
    // this copy is finalized. The lock member is released only after this body, so the cache stays
    // guarded.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (db_->kept_.emplace(sqlite3_sql(stmt_), stmt_).second) return;
  }
  sqlite3_finalize(stmt_);
}

Result<void> Statement::bind(const SqlArgs& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    int index = static_cast<int>(i) + 1;
    int rc = std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::nullptr_t>) {
            return sqlite3_bind_null(stmt_, index);
          } else if constexpr (std::is_same_v<V, std::int64_t>) {
            return sqlite3_bind_int64(stmt_, index, v);
          } else if constexpr (std::is_same_v<V, double>) {
            return sqlite3_bind_double(stmt_, index, v);
          } else {
            // SQLITE_TRANSIENT makes SQLite copy the text, since the arguments may be gone before
            // the first step.
            return sqlite3_bind_text(stmt_, index, v.data(), static_cast<int>(v.size()),
                                     SQLITE_TRANSIENT);
          }
        },
        args[i]);
    if (rc != SQLITE_OK) return db_->lastError();
  }
  return {};
}

Result<void> Statement::bindBlob(int index, std::string_view bytes) {
  // Empty bytes still bind a blob: a null pointer would bind NULL.
  const char* data = bytes.empty() ? "" : bytes.data();
  if (sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
    return db_->lastError();
  return {};
}

Result<Value> Statement::columnValue(int i) const {
  return Value::copyOf(sqlite3_column_value(stmt_, i));
}

Result<bool> Statement::step() {
  switch (sqlite3_step(stmt_)) {
    case SQLITE_ROW:
      return true;
    case SQLITE_DONE:
      return false;
    default:
      return db_->lastError();
  }
}

std::string_view Statement::columnText(int i) const {
  // The text is fetched before its length because the fetch may convert the value and change its
  // size. The view lasts only until the next step, reset or conversion; NULL reads as empty.
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
              : std::string_view();
}

Transaction::Transaction(Transaction&& other) noexcept
    : db_(other.db_), lock_(std::move(other.lock_)), name_(std::move(other.name_)),
      open_(other.open_) {
  other.open_ = false;
}

Transaction::~Transaction() {
  if (!open_) return;
  (void)db_->exec("ROLLBACK TO " + name_);
  (void)db_->exec("RELEASE " + name_);
  --db_->depth_;
}

Result<void> Transaction::commit() {
  // The depth is still 1 here, so a transaction the hook begins is nested and its commit does not
  // call the hook again.
  if (db_->depth_ == 1 && db_->beforeCommit_) db_->beforeCommit_();
  // If the release fails, open_ stays true and the destructor rolls back.
  CV_TRY(db_->exec("RELEASE " + name_));
  open_ = false;
  --db_->depth_;
  lock_.unlock();  // others may use the connection from here, not only once this object ends
  return {};
}

}  // namespace corvella
