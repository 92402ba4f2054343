#pragma once

#include <array>
#include <functional>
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

// Whether a member of "tables" is one a backup holds.
bool isBackupTable(std::string_view name);

// How a streamed read of a backup file ended.
enum class BackupRead {
  kDone,
  kInvalid,   // not a backup file, as parseBackupFile refuses it
  kStopped,   // `take` answered false
  kRepeated,  // "tables", or a table in it, named twice
};

// Reads a backup file as parseBackupFile does, but hands each member of
// "tables" its rows as they are read, in file order, at most `batchRows` at a
// time, and builds no tree of the whole file. A file named "tables" or a table
// twice ends the read: parseBackupFile keeps only the last of each, which rows
// already handed over cannot undo.
using TakeRows = std::function<bool(const std::string& table, std::vector<nlohmann::json>& rows)>;
BackupRead readBackupFile(std::string_view text, std::size_t batchRows, const TakeRows& take);

// The rows in the file's backup tables, counted by scanning the text, for
// progress. Exact for any file parseBackupFile reads whose table names have
// no escapes.
std::size_t countBackupRows(std::string_view text);

}  // namespace corvella
