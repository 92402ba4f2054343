#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "db/database.h"

namespace corvella {

// The largest change file taken from the folder, header included; checked
// before a byte of it is read. A machine's first file holds every row it has.
inline constexpr std::size_t kMaxChangeFileBytes = 128 * 1024 * 1024;

// A table as this machine defines it: what every change to it must look like.
struct TableShape {
  std::string name;
  std::vector<unsigned char> primaryKey;  // one byte per column: 1 for the key, else 0
  // The fewest columns a file may name: an older machine's, without the later ones.
  std::size_t fewestColumns = 0;
};

// The synced tables as the local database defines them now.
Result<std::vector<TableShape>> syncedTableShapes(Database& db);

// One row a changeset changes.
struct ChangedRow {
  std::string table;
  int op = 0;  // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
  std::string key;
};

// Reads a changeset by SQLite's format, strictly, so that SQLite's own reader
// only ever sees bytes it handles safely: table headers ("T", the column
// count, one key flag a column, the name) for synced tables only, with the
// local table's columns and key; only inserts, updates and deletes, each
// carrying every value of the row (as this program writes them), its key as
// text; values of the five types with lengths inside the bytes. Answers the
// rows in order, or why the changeset is refused.
Result<std::vector<ChangedRow>> validateChangeset(std::string_view bytes,
                                                  const std::vector<TableShape>& tables);

}  // namespace corvella
