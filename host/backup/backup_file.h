#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"
#include "dbapi/rows.h"

namespace corvella {

// The tables a backup holds, in the order export reads and import writes them.
inline constexpr std::array<const char*, 7> kBackupTables = {
    "notes", "folders", "tasks", "kanban_boards", "kanban_columns", "reminders", "note_versions"};

// Rows of one table, as the query bridge's row objects.
struct TableRows {
  std::string table;
  std::vector<nlohmann::json> rows;
};

// Where a file's text goes, a piece at a time.
using TextSink = std::function<Result<void>(std::string_view text)>;
// Hands every row of one backup table to `take`, one at a time.
using TableReader = std::function<Result<void>(const char* table, const TakeRow& take)>;

// The backup file: "app", "version", "created_at", then "tables" with one
// array per table (tables, like every row's members, in alphabetical order),
// laid out as encodeExportFile lays out a file. Written to `out` in pieces of
// a few kilobytes as `read` hands the rows over, so that no row is held once
// written. Answers the bytes written; the first error of either ends it.
Result<std::size_t> writeBackupFile(const std::string& createdAt, const TableReader& read,
                                    const TextSink& out);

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
