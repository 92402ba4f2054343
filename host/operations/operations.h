#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"

namespace corvella {

// Calls one bound operation by name with its JSON array of arguments. The
// result is text, a boolean, a JSON value or null (nothing); the error text
// reaches the UI unchanged. Unknown names are refused.
Result<nlohmann::json> callOperation(App& app, std::string_view name, const nlohmann::json& args);

// Every operation name, for the transports and tests.
std::vector<std::string> operationNames();

// The operations that answer while the app lock is set and not yet answered.
std::vector<std::string> operationsOpenWhileLocked();

}  // namespace corvella
