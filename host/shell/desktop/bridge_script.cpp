#include "shell/desktop/bridge_script.h"

#include "embedded_ui/embedded_files.h"

namespace corvella {

// Built from frontend/src/services/host/bridge/webkit.ts with the UI.
std::string_view bridgeScript() { return embeddedBridgeScript("/webkit.js"); }

bool isOwnPage(std::string_view uri) {
  constexpr std::string_view kHome = "app://localhost/";
  return uri.substr(0, kHome.size()) == kHome;
}

}  // namespace corvella
