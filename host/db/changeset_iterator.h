#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "db/sqlite_session.h"
#include "db/value.h"

namespace corvella {

// The change a changeset iterator stands on, read without owning the
// iterator: the one ChangesetIterator walks, or the one SQLite hands a
// conflict handler. Values are copies, so they outlive the iterator.
class Change {
 public:
  explicit Change(sqlite3_changeset_iter* iter) : iter_(iter) {}

  struct Op {
    std::string table;
    int columns = 0;
    int op = 0;  // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
    bool indirect = false;
  };
  Result<Op> op() const;
  // One byte per column: 1 where the column is part of the table's key.
  Result<std::vector<unsigned char>> primaryKey() const;
  // The row before the change (updates and deletes) and after it (inserts
  // and updates); an update leaves out, as absent, the columns it did not change.
  Result<std::vector<Value>> oldRow() const;
  Result<std::vector<Value>> newRow() const;
  // The row in the database that conflicts with the change; only inside a
  // conflict handler called for a data or conflict case.
  Result<std::vector<Value>> conflictingRow() const;

 private:
  using Getter = int (*)(sqlite3_changeset_iter*, int, sqlite3_value**);
  Result<std::vector<Value>> row(Getter get, const char* what) const;
  sqlite3_changeset_iter* iter_;
};

// Walks a changeset's changes in order. The bytes must outlive the iterator.
class ChangesetIterator {
 public:
  static Result<ChangesetIterator> start(std::string_view changeset);
  ~ChangesetIterator();
  ChangesetIterator(ChangesetIterator&& other) noexcept : iter_(other.iter_) {
    other.iter_ = nullptr;
  }
  ChangesetIterator& operator=(ChangesetIterator&&) = delete;
  ChangesetIterator(const ChangesetIterator&) = delete;
  ChangesetIterator& operator=(const ChangesetIterator&) = delete;

  // Moves to the next change: true when one is ready, false at the end; bytes
  // that are not a changeset fail as damaged.
  Result<bool> next();
  Change change() const { return Change(iter_); }

 private:
  explicit ChangesetIterator(sqlite3_changeset_iter* iter) : iter_(iter) {}
  sqlite3_changeset_iter* iter_;
};

// The error a changeset call answered, damaged when the bytes are to blame.
Error changesetError(int rc, const std::string& what);

}  // namespace corvella
