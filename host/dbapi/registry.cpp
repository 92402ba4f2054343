/*
 * Holds the fixed list of tables and columns that queries may name and answers lookups on it. The
 * map is built on first use and not changed afterwards, so pointers to its entries stay valid
 * while the program runs. Lookups by table name share one helper that gives null for an unknown
 * table; validTable turns that into an error, the others into false or empty text. Names match
 * byte for byte, so case counts.
 */
#include "dbapi/registry.h"

#include <algorithm>
#include <map>

#include "core/tags.h"
#include "dbapi/preview.h"

namespace corvella {
namespace {

const std::map<std::string, TableInfo, std::less<>>& registry() {
  // A local static is initialised once even when threads race for it. The map is never deleted, so
  // its entries can still be read while other statics are destroyed at exit.
  static const auto* tables = [] {
    auto* m = new std::map<std::string, TableInfo, std::less<>>;
    // The map's pair builds its key before its value, so the name is copied before the move
    // empties it. An entry under a name already present would be ignored.
    auto add = [m](TableInfo info) { m->emplace(info.name, std::move(info)); };
    add({"notes",
         {"id", "title", "content", "user_id", "pinned", "created_at", "updated_at", "position",
          "folder_id", "is_protected", "password", "is_deleted", "deleted_at", "tags"},
         {"pinned", "is_protected"},
         "id",
         // Note lists draw a line of each note without loading its content.
         {{"preview", "substr(content, 1, " + std::to_string(kPreviewMarkup) + ")", notePreview}},
         // Every writer's tags keep the names' rules, not only the window's.
         {{"tags", checkTags}}});
    add({"note_versions", {"id", "note_id", "title", "content", "created_at"}, {}, "id"});
    add({"folders",
         {"id", "name", "user_id", "created_at", "position", "parent_id", "color", "icon",
          "icon_size"},
         {},
         "id"});
    add({"tasks",
         {"id", "text", "completed", "user_id", "created_at", "position", "column_id",
          "is_deleted", "linked_note_id", "description", "due_date", "checklist", "labels",
          "is_archived"},
         {"completed", "is_deleted", "is_archived"},
         "id"});
    add({"kanban_boards", {"id", "name", "user_id", "created_at", "updated_at", "icon"}, {}, "id"});
    add({"kanban_columns",
         {"id", "name", "emoji", "position", "user_id", "is_default", "color_hex", "board_id",
          "created_at", "wip_limit"},
         {"is_default"},
         "id"});
    add({"reminders",
         {"id", "text", "date", "time", "completed", "user_id", "repeat", "notified_at"},
         {"completed"},
         "id"});
    add({"profiles", {"id", "email", "has_seen_onboarding", "theme_params"},
         {"has_seen_onboarding"}, "id"});
    // Keyed by user_id where the other tables use id, so an upsert finds the row by its user.
    add({"user_settings", {"id", "user_id", "encryption_key_created", "sort_mode"},
         {"encryption_key_created"}, "user_id"});
    return m;
  }();
  return *tables;
}

const TableInfo* find(std::string_view table) {
  auto it = registry().find(table);
  return it == registry().end() ? nullptr : &it->second;
}

}  // namespace

bool TableInfo::allows(std::string_view column) const {
  // Looks at stored columns only, so a derived name such as "preview" is refused.
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

const DerivedColumn* TableInfo::derivedColumn(std::string_view column) const {
  // The pointer refers into this entry and lives as long as it does; null means the column is not
  // derived.
  for (const DerivedColumn& d : derived)
    if (d.name == column) return &d;
  return nullptr;
}

const CheckedColumn* TableInfo::checkedColumn(std::string_view column) const {
  // Null means the column has no check of its own.
  for (const CheckedColumn& c : checked)
    if (c.name == column) return &c;
  return nullptr;
}

Result<const TableInfo*> validTable(std::string_view table) {
  if (const TableInfo* info = find(table)) return info;
  return Error{"unknown table: " + std::string(table)};
}

std::vector<const TableInfo*> registeredTables() {
  std::vector<const TableInfo*> out;
  for (const auto& [name, info] : registry()) out.push_back(&info);
  return out;
}

bool isAllowedColumn(std::string_view table, std::string_view column) {
  const TableInfo* info = find(table);
  return info && info->allows(column);
}

bool isBooleanColumn(std::string_view table, std::string_view column) {
  const TableInfo* info = find(table);
  return info && info->isBoolean(column);
}

std::string keyColumn(std::string_view table) {
  const TableInfo* info = find(table);
  // An unknown table gives empty text and no error, so the table must be known before the key is
  // put into SQL.
  return info ? info->key : std::string();
}

}  // namespace corvella
