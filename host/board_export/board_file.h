#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/result.h"

namespace corvella {

// One board with its columns, their live tasks and the live notes those tasks
// link to, as the query bridge's row objects.
struct BoardFile {
  nlohmann::json board;  // an object
  std::vector<nlohmann::json> columns;
  std::vector<nlohmann::json> tasks;
  std::vector<nlohmann::json> notes;
};

// "app", "version", "created_at", "board", "columns", "tasks", "notes", with
// the backup file's encoding.
Result<std::string> encodeBoardFile(const std::string& createdAt, const BoardFile& file);

// Reads a board file: "board" must be an object; "columns", "tasks" and
// "notes" arrays of objects when present. Fails without detail: the caller
// reports "not a valid board export".
Result<BoardFile> parseBoardFile(std::string_view text);

// "corvella-board-<name>-<YYYY-MM-DD>.json" with forbidden characters of the
// name replaced by "-".
std::string suggestedBoardFileName(std::string_view boardName, TimePoint now);

}  // namespace corvella
