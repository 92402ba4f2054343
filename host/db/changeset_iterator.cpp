/*
 * Walks a changeset with SQLite's iterator and turns its return codes into Results. next() moves
 * the iterator, and a Change reads whichever change it stands on, so what a Change answers depends
 * on that position. Failures while walking may be blamed on the bytes, while failures in reading
 * the current change are not. The three row readers share one loop and differ only in the SQLite
 * getter they pass.
 */
#include "db/changeset_iterator.h"

namespace corvella {

Error changesetError(int rc, const std::string& what) {
  // SQLite answers "misuse" for some malformed changesets as well as "corrupt".
  bool damaged = rc == SQLITE_CORRUPT || rc == SQLITE_MISUSE;
  return Error{what + ": " + sqlite3_errstr(rc), damaged ? ErrorKind::kDamaged : ErrorKind::kOther};
}

namespace {

// A call on the change itself: a failure is ours, never the bytes'.
Error readError(int rc, const char* what) {
  return Error{std::string(what) + ": " + sqlite3_errstr(rc)};
}

}  // namespace

Result<Change::Op> Change::op() const {
  const char* table = nullptr;
  Op out;
  int indirect = 0;
  if (int rc = sqlite3changeset_op(iter_, &table, &out.columns, &out.op, &indirect);
      rc != SQLITE_OK)
    return readError(rc, "read a change");
  out.table = table ? table : "";
  out.indirect = indirect != 0;
  return out;
}

Result<std::vector<unsigned char>> Change::primaryKey() const {
  unsigned char* flags = nullptr;
  int columns = 0;
  if (int rc = sqlite3changeset_pk(iter_, &flags, &columns); rc != SQLITE_OK)
    return readError(rc, "read a change's key");
  // The flags belong to the iterator, so they are copied out; there is one per column, nonzero for
  // a key column.
  return std::vector<unsigned char>(flags, flags + columns);
}

Result<std::vector<Value>> Change::row(Getter get, const char* what) const {
  CV_ASSIGN(change, op());
  std::vector<Value> values;
  values.reserve(static_cast<std::size_t>(change.columns));
  for (int i = 0; i < change.columns; ++i) {
    // Stays null for a column the change does not record, such as an untouched one in an update's
    // new row, and copyOf is then given null.
    sqlite3_value* v = nullptr;
    if (int rc = get(iter_, i, &v); rc != SQLITE_OK) return readError(rc, what);
    // SQLite's value belongs to the iterator and does not outlast its position, hence the copy.
    CV_ASSIGN(copy, Value::copyOf(v));
    values.push_back(std::move(copy));
  }
  return values;
}

Result<std::vector<Value>> Change::oldRow() const {
  // An insert has no old row, so SQLite refuses the call and this returns an error.
  return row(sqlite3changeset_old, "read a change's old row");
}

Result<std::vector<Value>> Change::newRow() const {
  // Fails in the same way for a delete, which has no new row.
  return row(sqlite3changeset_new, "read a change's new row");
}

Result<std::vector<Value>> Change::conflictingRow() const {
  // Works only inside a conflict callback, and only for the data and conflict kinds, where a row
  // here stands in the way.
  return row(sqlite3changeset_conflict, "read the conflicting row");
}

Result<ChangesetIterator> ChangesetIterator::start(std::string_view changeset) {
  // The iterator reads from the caller's buffer as it goes, so those bytes must outlive it.
  sqlite3_changeset_iter* iter = nullptr;
  // SQLite only reads the bytes; its signature predates const.
  if (int rc = sqlite3changeset_start(&iter, static_cast<int>(changeset.size()),
                                      const_cast<char*>(changeset.data()));
      rc != SQLITE_OK)
    return changesetError(rc, "read a changeset");
  return ChangesetIterator(iter);
}

ChangesetIterator::~ChangesetIterator() {
  if (iter_) sqlite3changeset_finalize(iter_);  // answers the walk's error, already reported
}

Result<bool> ChangesetIterator::next() {
  switch (int rc = sqlite3changeset_next(iter_)) {
    case SQLITE_ROW:
      return true;
    case SQLITE_DONE:
      return false;
    default:
      return changesetError(rc, "read a changeset");
  }
}

}  // namespace corvella
