/*
 * Converts between table rows and the JSON text of a backup. Both directions move the rows instead
 * of copying them; the parser checks only the shape, so table names outside kBackupTables come
 * through to the caller.
 */
#include "backup/backup_file.h"

#include "exchange/file_encoding.h"
#include "core/process.h"

namespace corvella {

using Json = nlohmann::json;

Result<std::string> encodeBackupFile(const std::string& createdAt, std::vector<TableRows> tables) {
  Json members = Json::object();
  for (TableRows& t : tables) members[t.table] = Json(std::move(t.rows));
  return encodeExportFile({{"app", "Corvella Desktop"},
                           {"version", kVersion},
                           {"created_at", createdAt},
                           {"tables", std::move(members)}});
}

Result<std::vector<TableRows>> parseBackupFile(std::string_view text) {
  const Error invalid{"not a valid backup file"};
  // Malformed text gives a discarded value here instead of an exception.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return invalid;
  auto tables = doc.find("tables");
  if (tables == doc.end() || tables->is_null()) return std::vector<TableRows>{};
  if (!tables->is_object()) return invalid;

  std::vector<TableRows> out;
  for (auto& [name, rows] : tables->items()) {
    // A null table is left out of the result, while an empty array stays as a table without rows.
    if (rows.is_null()) continue;
    if (!rows.is_array()) return invalid;
    for (const Json& row : rows)
      if (!row.is_object()) return invalid;
    out.push_back({name, std::move(rows.get_ref<Json::array_t&>())});
  }
  return out;
}

}  // namespace corvella
