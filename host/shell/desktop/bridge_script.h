#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvella {

// The script message handler the page posts its calls to.
inline constexpr const char* kBridgeHandlerName = "corvella";

// The user script injected at document start: defines window.corvellaHost =
// { call(op, ...args), on(event, fn) } over the script message handler, and
// the __dispatch entry the shell calls to deliver host events.
std::string_view bridgeScript();

// The script that delivers one host event to the page's listeners.
std::string dispatchScript(const std::string& event, const nlohmann::json& payload);

}  // namespace corvella
