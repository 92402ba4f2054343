#pragma once

#include <string>
#include <string_view>

namespace corvella {

// The script message handler the page posts its calls to. The page's side
// (frontend/src/services/host/bridge/webkitTransport.ts) names both handlers too.
inline constexpr const char* kBridgeHandlerName = "corvella";
// The one the page asks for host events; its answers are the events.
inline constexpr const char* kEventsHandlerName = "corvellaEvents";

// The user script injected at document start: defines window.corvellaHost =
// { call(op, ...args), on(event, fn) } over the two script message handlers.
// It is frontend/src/services/host/bridge/webkit.ts as the UI build left it.
std::string_view bridgeScript();

// Whether the page the view shows may reach the host: only the UI's own
// pages at app://localhost/. WebKit does not say which frame posted a message,
// so the shell checks the view's page and lets no other frame load.
bool isOwnPage(std::string_view uri);

}  // namespace corvella
