#include "backup/collect_table.h"

namespace corvella {

Result<std::vector<nlohmann::json>> collectTable(QueryBridge& bridge, std::string_view table) {
  auto text = bridge.DBSelect(table, "");
  if (!text) return text.error();
  nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
  if (rows.is_discarded() || !rows.is_array())
    return Error{"read " + std::string(table) + ": unreadable rows"};
  return std::move(rows.get_ref<nlohmann::json::array_t&>());
}

}  // namespace corvella
