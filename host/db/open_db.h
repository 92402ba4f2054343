#pragma once

#include <memory>

#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"

namespace corvella {

// Opens the data folder's corvella.db: creates what is missing, brings older
// files up to the current shape, empties the trash of notes deleted more than
// 30 days ago and seeds the local user's rows. Only the folder, the file, the
// schema and the seed can fail it.
Result<std::unique_ptr<Database>> openDB(const Clock& clock);

// Makes sure the local user's profile and settings rows exist, moving rows of
// the earlier local user ('local-user') over first.
Result<void> seed(Database& db);

}  // namespace corvella
