/*
 * Finds boards that still look exactly as they were seeded and deletes them with their columns.
 * Boards are first picked by name and missing icon, then untouchedColumns compares their columns
 * and counts their cards. One difference is enough to keep a board, so kDefaultColumns has to
 * match what the window creates, or no board with columns would be dropped.
 */
#include "sync/seeded_board.h"

#include <array>
#include <vector>


namespace corvella {

namespace {

constexpr const char* kSeededName = "My Board";

// The window's default columns (frontend/src/boards/columnRules.ts), by position.
struct DefaultColumn {
  const char* name;
  const char* emoji;
};
constexpr std::array<DefaultColumn, 3> kDefaultColumns{
    {{"To Do", "📝"}, {"In Progress", "⚙️"}, {"Done", "✅"}}};

// Its columns are none yet, or the defaults as made: in order, unrenamed,
// without limit or colour, and holding no card (archived ones count).
Result<bool> untouchedColumns(Database& db, const std::string& board) {
  CV_ASSIGN(rows, db.query("SELECT name, emoji, position, is_default, wip_limit, color_hex "
                           "FROM kanban_columns WHERE board_id = ? ORDER BY position",
                           {board}));
  std::size_t seen = 0;
  while (true) {
    CV_ASSIGN(row, rows.step());
    if (!row) break;
    // A fourth column means someone added one; stopping here also keeps the index below within the
    // array.
    if (seen == kDefaultColumns.size()) return false;
    const DefaultColumn& expected = kDefaultColumns[seen];
    // Positions must be exactly 0, 1 and 2, so a column moved to 1.5 marks the board as touched.
    if (rows.columnText(0) != expected.name || rows.columnText(1) != expected.emoji ||
        rows.columnDouble(2) != static_cast<double>(seen) || rows.columnInt(3) != 1 ||
        !rows.columnIsNull(4) || !rows.columnIsNull(5))
      return false;
    ++seen;
  }
  // One or two columns mean that some were deleted, which is a change too; none at all still
  // passes.
  if (seen != 0 && seen != kDefaultColumns.size()) return false;
  CV_ASSIGN(cards, db.scalar("SELECT count(*) FROM tasks WHERE column_id IN "
                             "(SELECT id FROM kanban_columns WHERE board_id = ?)",
                             {board}));
  return cards == 0;
}

}  // namespace

Result<int> dropUntouchedSeededBoards(Database& db) {
  CV_ASSIGN(tx, db.begin());
  // Ids are collected first and the query's scope closed, so no rows are being stepped through
  // while the loop below deletes from the same table.
  std::vector<std::string> boards;
  {
    CV_ASSIGN(rows, db.query("SELECT id FROM kanban_boards WHERE name = ? AND icon IS NULL",
                             {std::string(kSeededName)}));
    while (true) {
      CV_ASSIGN(row, rows.step());
      if (!row) break;
      boards.emplace_back(rows.columnText(0));
    }
  }
  int dropped = 0;
  for (const std::string& board : boards) {
    CV_ASSIGN(untouched, untouchedColumns(db, board));
    if (!untouched) continue;
    CV_TRY(db.run("DELETE FROM kanban_columns WHERE board_id = ?", {board}));
    CV_TRY(db.run("DELETE FROM kanban_boards WHERE id = ?", {board}));
    ++dropped;
  }
  CV_TRY(tx.commit());
  return dropped;
}

}  // namespace corvella
