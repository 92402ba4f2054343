#pragma once

#include <memory>
#include <span>
#include <string>

#include "core/result.h"
#include "db/database.h"
#include "db/sqlite_session.h"

namespace corvella {

// Records what writes through the connection do to some tables, as one
// changeset (SQLite's session extension). Each call holds the connection.
class Session {
 public:
  // Starts recording the given tables of the main database.
  static Result<Session> create(Database& db, std::span<const char* const> tables);
  ~Session();
  Session(Session&& other) noexcept : db_(other.db_), session_(other.session_) {
    other.session_ = nullptr;
  }
  Session& operator=(Session&& other) noexcept;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // While off, writes go unrecorded (others' changes being applied).
  void setEnabled(bool enabled);
  bool empty() const;
  // What was recorded since the session began.
  Result<std::string> changeset() const;

 private:
  Session(Database& db, sqlite3_session* session) : db_(&db), session_(session) {}
  Database* db_;
  sqlite3_session* session_;
};

}  // namespace corvella
