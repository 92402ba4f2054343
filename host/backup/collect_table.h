#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "dbapi/bridge.h"

namespace corvella {

// Every row of a table, as DBSelect without filter, order or limit answers them.
Result<std::vector<nlohmann::json>> collectTable(QueryBridge& bridge, std::string_view table);

}  // namespace corvella
