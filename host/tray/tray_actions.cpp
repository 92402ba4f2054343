#include "tray/tray_actions.h"

#include <nlohmann/json.hpp>

#include "operations/operations.h"

namespace corvella {

TrayActions::TrayActions(App& app, SetAutostart setAutostart, OnQuit onQuit)
    : app_(app), setAutostart_(std::move(setAutostart)), onQuit_(std::move(onQuit)) {}

bool TrayActions::run(TrayCommand command, bool checked) {
  if (showsWindow(command)) app_.showWindow();
  switch (command) {
    case TrayCommand::NewNote:
      app_.emit("tray-new-note");
      break;
    case TrayCommand::ImportNotes:
      // The page asks what to import and shows the report, so it opens the dialog.
      app_.emit("tray-import-notes");
      break;
    case TrayCommand::ToggleAutostart:
      return toggleAutostart(checked);
    case TrayCommand::LockNow:
      // Without a lock there is nothing to lock with: the window offers to set one.
      if (!callOperation(app_, "LockNow", nlohmann::json::array())) {
        app_.showWindow();
        app_.emit("open-lock-settings");
      }
      break;
    case TrayCommand::Quit:
      quit();
      break;
    default:
      // The dialogs report their own outcome; "not ready", a failure, or an
      // operation this build does not have are all left unsaid here.
      if (auto op = trayOperation(command); !op.empty())
        (void)callOperation(app_, op, nlohmann::json::array());
      break;
  }
  return checked;
}

bool TrayActions::toggleAutostart(bool checked) {
  if (checked) {
    (void)setAutostart_(false);
    return false;
  }
  return setAutostart_(true).ok();
}

void TrayActions::quit() {
  if (quitting_.exchange(true)) return;
  if (Shell* shell = app_.ctx()) shell->quit();
  if (onQuit_) onQuit_();
}

}  // namespace corvella
