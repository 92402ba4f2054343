#pragma once

#include <string>

#include "board_export/board_file.h"
#include "db/database.h"

namespace corvella {

// Reads a board for export: its row, its columns, the tasks of those columns
// that are not deleted (archived ones included) and the notes they link to
// that are not in the trash. Fails with "board not found" when there is no
// such board, otherwise with the cause.
Result<BoardFile> readBoard(Database& db, const std::string& boardId);

}  // namespace corvella
