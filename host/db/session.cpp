/*
 * Records changes to chosen tables through SQLite's session extension and returns them as
 * changeset bytes. Each call takes the database's recursive lock, so it may be made inside a
 * transaction on the same thread. A Session must be destroyed before its Database, whose lock and
 * connection it uses to the end.
 */
#include "db/session.h"

namespace corvella {
namespace {

Error sessionError(int rc, const char* what) {
  return Error{std::string(what) + ": " + sqlite3_errstr(rc)};
}

}  // namespace

Result<Session> Session::create(Database& db, std::span<const char* const> tables) {
  std::lock_guard lock(db.mutex_);
  sqlite3_session* raw = nullptr;
  if (int rc = sqlite3session_create(db.handle_, "main", &raw); rc != SQLITE_OK)
    return sessionError(rc, "start a session");
  // Owned before the tables are attached, so a failed attach deletes the session on return.
  Session session(db, raw);
  for (const char* table : tables)
    if (int rc = sqlite3session_attach(raw, table); rc != SQLITE_OK)
      return sessionError(rc, (std::string("record ") + table).c_str());
  return session;
}

Session::~Session() {
  if (!session_) return;
  std::lock_guard lock(db_->mutex_);
  sqlite3session_delete(session_);
}

Session& Session::operator=(Session&& other) noexcept {
  if (this != &other) {
    // Takes over the old recording and ends it when this block closes, under the lock of the
    // database it belonged to.
    Session gone(std::move(*this));
    db_ = other.db_;
    session_ = other.session_;
    other.session_ = nullptr;
  }
  return *this;
}

void Session::setEnabled(bool enabled) {
  std::lock_guard lock(db_->mutex_);
  sqlite3session_enable(session_, enabled ? 1 : 0);  // answers the new state, not a code
}

bool Session::empty() const {
  std::lock_guard lock(db_->mutex_);
  return sqlite3session_isempty(session_) != 0;
}

Result<std::string> Session::changeset() const {
  std::lock_guard lock(db_->mutex_);
  int size = 0;
  void* data = nullptr;
  if (int rc = sqlite3session_changeset(session_, &size, &data); rc != SQLITE_OK) {
    sqlite3_free(data);
    return sessionError(rc, "take the recorded changes");
  }
  // With nothing recorded the buffer may be null, which gives an empty string.
  std::string bytes = data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                           : std::string();
  sqlite3_free(data);
  return bytes;
}

}  // namespace corvella
