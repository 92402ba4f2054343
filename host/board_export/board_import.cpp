#include "board_export/board_import.h"

#include <map>

#include "core/data_dir.h"
#include "core/tags.h"
#include "core/text.h"
#include "core/uuid.h"
#include "dbapi/bridge.h"

namespace corvella {

using Json = nlohmann::json;
using IdMap = std::map<std::string, std::string>;

namespace {

std::string textOf(const Json& row, const char* member) {
  auto it = row.find(member);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives a row a fresh id under the local user; answers its old text id
// (empty when it had none).
std::string renew(Json& row) {
  std::string old = textOf(row, "id");
  row["id"] = newUUID();
  row["user_id"] = kLocalUserId;
  return old;
}

bool insertOne(QueryBridge& bridge, const char* table, Json row) {
  Rows rows;
  rows.push_back(std::move(row));
  return bridge.insert(table, std::move(rows)).ok();
}

}  // namespace

Result<BoardImport> importBoard(Database& db, const Clock& clock, BoardFile file) {
  QueryBridge bridge(db, clock);
  BoardImport out;
  out.boardId = newUUID();
  const std::string name = textOf(file.board, "name");
  out.boardName = !isBlank(name) ? name : "Imported board";
  const Json board = {{"id", out.boardId},
                      {"name", out.boardName},
                      {"user_id", kLocalUserId},
                      {"created_at", bridge.nowISO()}};
  CV_TRY(bridge.insert("kanban_boards", {board}));

  // Only rows that were stored enter the maps, so no task is wired to a
  // column or note that does not exist.
  IdMap columnIds, noteIds;
  for (Json& column : file.columns) {
    const std::string old = renew(column);
    const std::string id = textOf(column, "id");
    column["board_id"] = out.boardId;
    if (!insertOne(bridge, "kanban_columns", std::move(column))) continue;
    ++out.columns;
    if (!old.empty()) columnIds[old] = id;
  }
  for (Json& note : file.notes) {
    const std::string old = renew(note);
    const std::string id = textOf(note, "id");
    note.erase("folder_id");
    // Tags that break the names' rules are repaired, not a reason to leave the note out.
    if (auto tags = note.find("tags"); tags != note.end()) *tags = repairTags(*tags);
    if (!insertOne(bridge, "notes", std::move(note))) continue;
    ++out.notes;
    if (!old.empty()) noteIds[old] = id;
  }
  for (Json& task : file.tasks) {
    auto column = columnIds.find(textOf(task, "column_id"));
    if (column == columnIds.end()) continue;
    renew(task);
    task["column_id"] = column->second;
    // Any link but the empty text is rewired or dropped: a number or a
    // boolean kept as it is would point at whatever local note has that id.
    if (auto link = task.find("linked_note_id"); link != task.end() && *link != "") {
      auto note = noteIds.find(textOf(task, "linked_note_id"));
      *link = note == noteIds.end() ? Json(nullptr) : Json(note->second);
    }
    out.tasks += insertOne(bridge, "tasks", std::move(task));
  }
  return out;
}

}  // namespace corvella
