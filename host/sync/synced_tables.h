#pragma once

#include <array>
#include <string_view>

namespace corvella {

// The user's tables that travel between machines. Each is keyed by a text
// `id` in its first column, so a row keeps its key on every machine.
inline constexpr std::array<const char*, 9> kSyncedTables = {
    "notes",     "folders",  "tasks",         "kanban_boards", "kanban_columns",
    "reminders", "profiles", "user_settings", "note_versions"};

// Columns added to a synced table after machines began to exchange files,
// each the last of its row. A file from a machine that has not got them yet
// names fewer columns, and the rows it writes take the columns' defaults.
struct LaterColumn {
  const char* table;
  const char* column;
};
inline constexpr std::array<LaterColumn, 1> kLaterColumns = {{{"notes", "tags"}}};

// Whether rows of `table` carry their own `updated_at`.
inline bool hasUpdatedAt(std::string_view table) {
  return table == "notes" || table == "kanban_boards";
}

}  // namespace corvella
