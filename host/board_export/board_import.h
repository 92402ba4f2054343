#pragma once

#include <string>

#include "board_export/board_file.h"
#include "core/clock.h"
#include "db/database.h"

namespace corvella {

struct BoardImport {
  std::string boardId;
  std::string boardName;
  int columns = 0;
  int tasks = 0;
  int notes = 0;
};

// Stores a board file as a new board of the local user: every board, column,
// note and task gets a fresh id, and the references between them follow.
// Only the board row can fail the import; a column, note or task that cannot
// be stored is left out of the counts. The file's rows are moved into the
// store, never copied.
Result<BoardImport> importBoard(Database& db, const Clock& clock, BoardFile file);

}  // namespace corvella
