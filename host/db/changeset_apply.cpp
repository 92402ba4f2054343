/*
 * Hands a changeset to SQLite and passes its callbacks on to the caller's handlers. Both callbacks
 * receive the same Applying, which lives on applyChangeset's stack for the length of the call. A
 * callback can only return a code, so a handler's error is kept there and answered once SQLite has
 * returned.
 */
#include "db/changeset_apply.h"

#include <optional>

namespace corvella {
namespace {

struct Applying {
  const ChangesetHandlers& handlers;
  std::optional<Error> failed;  // the handler's, which stopped the apply
};

int takeTable(void* context, const char* table) {
  auto& a = *static_cast<Applying*>(context);
  return !a.handlers.takeTable || a.handlers.takeTable(table) ? 1 : 0;
}

ConflictKind kindOf(int conflict) {
  switch (conflict) {
    case SQLITE_CHANGESET_DATA:
      return ConflictKind::kData;
    case SQLITE_CHANGESET_NOTFOUND:
      return ConflictKind::kNotFound;
    case SQLITE_CHANGESET_CONFLICT:
      return ConflictKind::kConflict;
    case SQLITE_CHANGESET_CONSTRAINT:
      return ConflictKind::kConstraint;
    default:
      return ConflictKind::kForeignKey;
  }
}

int onConflict(void* context, int conflict, sqlite3_changeset_iter* iter) {
  auto& a = *static_cast<Applying*>(context);
  // Without a handler a conflicting change is skipped; in the foreign-key case this lets the
  // missing references stand.
  if (!a.handlers.onConflict) return SQLITE_CHANGESET_OMIT;
  // The change reads through SQLite's iterator, which is valid only during this callback, so a
  // handler must not keep it.
  auto answer = a.handlers.onConflict(kindOf(conflict), Change(iter));
  if (!answer) {
    a.failed = answer.error();
    return SQLITE_CHANGESET_ABORT;
  }
  switch (*answer) {
    case ConflictAnswer::kReplace:
      // SQLite takes a replace only for data and conflict cases; anything else is misuse.
      if (conflict == SQLITE_CHANGESET_DATA || conflict == SQLITE_CHANGESET_CONFLICT)
        return SQLITE_CHANGESET_REPLACE;
      // Left to SQLite, this would come back as misuse, which applyChangeset reports as damaged
      // bytes.
      a.failed = Error{"apply changes: a row cannot be replaced in this case"};
      return SQLITE_CHANGESET_ABORT;
    case ConflictAnswer::kAbort:
      // No error is recorded here, so the caller gets the one made from SQLite's return code.
      return SQLITE_CHANGESET_ABORT;
    case ConflictAnswer::kOmit:
      break;
  }
  return SQLITE_CHANGESET_OMIT;
}

}  // namespace

Result<void> applyChangeset(Database& db, std::string_view changeset,
                            const ChangesetHandlers& handlers) {
  // Held until the return, so the lock covers the handlers' calls and the reading of the last
  // error as well.
  std::lock_guard lock(db.mutex_);
  Applying applying{handlers, std::nullopt};
  // SQLite only reads the bytes; its signature predates const.
  int rc = sqlite3changeset_apply_v2(db.handle_, static_cast<int>(changeset.size()),
                                     const_cast<char*>(changeset.data()), takeTable, onConflict,
                                     &applying, nullptr, nullptr, 0);
  // Checked first, because SQLite's own code would only say that the apply was aborted.
  if (applying.failed) return *applying.failed;
  if (rc == SQLITE_OK) return {};
  if (rc == SQLITE_CORRUPT || rc == SQLITE_MISUSE) return changesetError(rc, "apply changes");
  Error e = db.lastError();
  return Error{"apply changes: " + e.message, e.kind};
}

}  // namespace corvella
