#pragma once

#include "core/result.h"
#include "db/database.h"
#include "sync/shared_folder.h"

namespace corvella {

// Writes every change file waiting in the outbox into this machine's folder,
// in order, each one leaving the outbox once it is there. Answers how many
// went. A file of the same number that this machine did not write means
// another machine syncs under this machine's id: that fails with
// ErrorKind::kTaken, and nothing there is replaced.
Result<int> sendWaiting(Database& db, const MachineFolder& own);

}  // namespace corvella
