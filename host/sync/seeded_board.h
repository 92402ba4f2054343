#pragma once

#include <string>

#include "core/result.h"
#include "db/database.h"

namespace corvella {

// The window gives a computer with no board a "My Board" with the three
// default columns. A computer that joins a folder other machines already
// sync through (SharedFolder::othersSyncThrough) would bring that empty board
// beside theirs, so it leaves the board behind while nobody has touched it.

// Deletes every untouched seeded board with its columns, in one transaction:
// named "My Board", no icon, and no columns or exactly the default ones with
// no cards. Answers how many boards went.
Result<int> dropUntouchedSeededBoards(Database& db);

}  // namespace corvella
