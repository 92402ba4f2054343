/*
 * Turns a BoardFile into the text of a board export and back, and proposes a name for that file.
 * Parsing checks the outer shape and that rows are objects, but not the fields inside them, so
 * importing code has to cope with missing or odd ones.
 */
#include "board_export/board_file.h"

#include "core/json_depth.h"
#include "core/local_time.h"
#include "core/process.h"
#include "exchange/file_encoding.h"
#include "exchange/file_names.h"

namespace corvella {

using Json = nlohmann::json;

Result<std::string> encodeBoardFile(const std::string& createdAt, const BoardFile& file) {
  return encodeExportFile({{"app", "Corvella Desktop"},
                           {"version", kVersion},
                           {"created_at", createdAt},
                           {"board", file.board},
                           {"columns", Json(file.columns)},
                           {"tasks", Json(file.tasks)},
                           {"notes", Json(file.notes)}});
}

namespace {

// An array of objects, or nothing when absent or null.
bool readObjects(Json& doc, const char* member, std::vector<Json>& out) {
  auto it = doc.find(member);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_array()) return false;
  // The whole array is checked before the move below, so out stays as it was when one row is bad.
  for (const Json& row : *it)
    if (!row.is_object()) return false;
  // get_ref reaches the array's own vector, so moving it out copies no row.
  out = std::move(it->get_ref<Json::array_t&>());
  return true;
}

}  // namespace

Result<BoardFile> parseBoardFile(std::string_view text) {
  const Error invalid{"not a valid board export"};
  if (nestsDeeperThan(text)) return invalid;
  // With exceptions off, bad text comes back as a discarded value, which the next line tests.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return invalid;
  auto board = doc.find("board");
  if (board == doc.end() || !board->is_object()) return invalid;
  BoardFile file;
  file.board = std::move(*board);
  if (!readObjects(doc, "columns", file.columns) || !readObjects(doc, "tasks", file.tasks) ||
      !readObjects(doc, "notes", file.notes))
    return invalid;
  return file;
}

// "Sprint" on 2 May 2025 gives "corvella-board-Sprint-2025-05-02.json".
std::string suggestedBoardFileName(std::string_view boardName, TimePoint now) {
  return "corvella-board-" + replaceForbidden(boardName) + "-" + localDate(now) + ".json";
}

}  // namespace corvella
