#pragma once

#include <string>
#include <string_view>

namespace corvella {

// Where the page loads the script that defines window.corvellaHost.
inline constexpr std::string_view kHostScriptPath = "/api/host.js";

// The script: call(op, ...args) posts to /api/call and resolves with the result
// as the operation types it, or rejects with an Error carrying exactly the
// host's text; on(event, fn) listens on one shared event stream. It is
// frontend/src/services/host/bridge/http.ts as the UI build left it.
std::string_view hostScript();

// The page with a script element for the host script as the first element of
// its head, so window.corvellaHost exists before the page's own scripts run.
std::string injectHostScript(std::string_view html);

}  // namespace corvella
