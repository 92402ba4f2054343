#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/app.h"

namespace corvella {

// Answers one call that the page posted as the JSON text {"op", "args"}: runs
// the bound operation and returns {"ok":true,"result":...} or
// {"ok":false,"error":"..."} with the operation's error text unchanged.
std::string answerCall(App& app, std::string_view message);

// The reply texts, shared with tests.
std::string okReply(const nlohmann::json& result);
std::string errorReply(const std::string& message);

}  // namespace corvella
