#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace corvella {

// The tables a backup holds, in the order export reads and import writes them.
inline constexpr std::array<const char*, 7> kBackupTables = {
    "notes", "folders", "tasks", "kanban_boards", "kanban_columns", "reminders", "note_versions"};

// Rows of one table, as the query bridge's row objects.
struct TableRows {
  std::string table;
  std::vector<nlohmann::json> rows;
};

// The backup file: "app", "version", "created_at", then "tables" with one
// array per table (members in alphabetical order, like every row).
Result<std::string> encodeBackupFile(const std::string& createdAt, std::vector<TableRows> tables);

// Reads a backup file's "tables": an object of arrays of objects (absent or
// null counts as none). Other members are not examined. Fails on anything
// else, with no detail: the caller reports "not a valid backup file".
Result<std::vector<TableRows>> parseBackupFile(std::string_view text);

}  // namespace corvella
