/*
 * Binds a global key through keybinder and passes the App's address as user data, so the App must
 * outlive the binding.
 */
#include "hotkey/hotkey.h"

#include <keybinder.h>

#include "capture/quick_capture.h"

namespace corvella {
namespace {

constexpr const char* kAccelerator = "<Ctrl><Alt>N";

void onPress(const char*, void* app) {
  onQuickCaptureHotkey(*static_cast<App*>(app));
}

}  // namespace

void runHotkey(App& app) {
  keybinder_init();
  if (!keybinder_supported()) return;
  (void)keybinder_bind(kAccelerator, onPress, &app);
}

}  // namespace corvella
