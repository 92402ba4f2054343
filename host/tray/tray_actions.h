#pragma once

#include <atomic>
#include <functional>

#include "app/app.h"
#include "core/result.h"
#include "tray/tray_menu.h"

namespace corvella {

// What a click on a tray item does. The icon and its menu only forward clicks
// here, so this is the whole of the tray's behaviour.
class TrayActions {
 public:
  using SetAutostart = std::function<Result<void>(bool)>;
  // Called once when Quit runs, to take the icon away.
  using OnQuit = std::function<void()>;

  TrayActions(App& app, SetAutostart setAutostart, OnQuit onQuit = {});

  // Acts on one click. `checked` is the check item's mark before the click;
  // the answer is the mark it should carry afterwards (others: unchanged).
  bool run(TrayCommand command, bool checked = false);

  bool quitting() const { return quitting_; }

 private:
  bool toggleAutostart(bool checked);
  void quit();

  App& app_;
  SetAutostart setAutostart_;
  OnQuit onQuit_;
  std::atomic<bool> quitting_{false};
};

}  // namespace corvella
