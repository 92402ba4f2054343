/*
 * Reads a whole table through the bridge and puts the table's name into the error on failure.
 */
#include "backup/collect_table.h"

namespace corvella {

Result<std::vector<nlohmann::json>> collectTable(QueryBridge& bridge, std::string_view table) {
  auto rows = bridge.select(table);
  if (!rows) return Error{"read " + std::string(table) + ": " + rows.error().message};
  return std::move(*rows);
}

}  // namespace corvella
