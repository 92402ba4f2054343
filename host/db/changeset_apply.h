#pragma once

#include <functional>
#include <string_view>

#include "core/result.h"
#include "db/changeset_iterator.h"
#include "db/database.h"

namespace corvella {

// Why SQLite could not apply a change as it stands.
enum class ConflictKind {
  kData,        // the row here differs from what the change was made from
  kNotFound,    // the row the change updates or deletes is not here
  kConflict,    // an insert whose key is already here
  kConstraint,  // the change would break a table's rules
  kForeignKey,  // the changeset as a whole leaves references to missing rows
};

enum class ConflictAnswer { kOmit, kReplace, kAbort };

struct ChangesetHandlers {
  // Whether changes to the table are applied at all; unset takes every table.
  std::function<bool(std::string_view table)> takeTable;
  // What to do with a change that conflicts. A failure aborts the apply and
  // is what applyChangeset answers.
  std::function<Result<ConflictAnswer>(ConflictKind kind, const Change& change)> onConflict;
};

// Applies a changeset on the connection; call it inside a transaction of your
// own, which it holds. Bytes that are not a changeset fail as damaged.
Result<void> applyChangeset(Database& db, std::string_view changeset,
                            const ChangesetHandlers& handlers);

}  // namespace corvella
