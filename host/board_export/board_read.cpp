/*
 * Collects one board by following ids outward: its columns, then the tasks in those columns, then
 * the notes those tasks link to. Each step takes its keys from the rows of the step before, so the
 * order is fixed.
 */
#include "board_export/board_read.h"

#include <set>

#include "dbapi/rows.h"

namespace corvella {

using Json = nlohmann::json;

namespace {

// The distinct non-empty text values of one member, in first-seen order.
std::vector<std::string> textValues(const std::vector<Json>& rows, const char* member) {
  std::vector<std::string> values;
  std::set<std::string> seen;
  for (const Json& row : rows) {
    auto it = row.find(member);
    if (it == row.end() || !it->is_string()) continue;
    const auto& value = it->get_ref<const std::string&>();
    // insert().second is true only for a new value: "a", "b", "a" give {"a", "b"}, so a note
    // linked by two tasks is asked for once.
    if (!value.empty() && seen.insert(value).second) values.push_back(value);
  }
  return values;
}

}  // namespace

Result<BoardFile> readBoard(Database& db, const std::string& boardId) {
  const Error notFound{"board not found"};
  auto named = queryRows(db, "SELECT name FROM kanban_boards WHERE id = ?", {boardId});
  if (!named || named->empty()) return notFound;

  BoardFile file;
  CV_ASSIGN(columns, queryRows(db, "SELECT * FROM kanban_columns WHERE board_id = ?", {boardId}));
  file.columns = std::move(columns);

  CV_ASSIGN(tasks, queryRowsIn(db, "tasks", "column_id", textValues(file.columns, "id"),
                               "is_deleted = 0"));
  file.tasks = std::move(tasks);

  CV_ASSIGN(notes, queryRowsIn(db, "notes", "id", textValues(file.tasks, "linked_note_id"),
                               "is_deleted = 0"));
  file.notes = std::move(notes);

  // The first lookup only proved that the board exists. The full row is checked again, so front()
  // is never taken from an empty result.
  auto board = queryRows(db, "SELECT * FROM kanban_boards WHERE id = ?", {boardId});
  if (!board || board->empty()) return notFound;
  file.board = std::move(board->front());
  return file;
}

}  // namespace corvella
