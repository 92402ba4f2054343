#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "settings/settings.h"
#include "app/shell.h"
#include "shell/web/event_hub.h"

namespace corvella {

// The shell of the browser host. There is no window: window operations keep a
// plausible state and change nothing else, dialogs answer as cancelled, there
// is no clipboard, and links are not opened. Host events go to every connected
// event stream; quit stops the server.
//
// For tests only, a dialog path makes the save and open dialogs answer that
// path instead of cancelling (corvella-serve takes it from the environment
// variable CORVELLA_SERVE_DIALOG_PATH), so a browser test can write a file and
// read it back.
class WebShell final : public Shell {
 public:
  // Starts at the stored size and place, not maximised: start-up maximises it
  // as it would a new window.
  explicit WebShell(const AppSettings& settings = {}, std::string dialogPath = "");

  void show() override;
  void hide() override;
  void unminimise() override;
  void maximise() override;
  bool isMaximised() override;
  bool isMinimised() override;
  Size size() override;
  void setSize(Size size) override;
  Point position() override;
  void setPosition(Point position) override;
  void centre() override {}
  void setAlwaysOnTop(bool on) override;
  void setFullScreen(bool on) override;
  bool isFullScreen() override;

  std::string saveFileDialog(const DialogOptions&) override { return dialogPath_; }
  std::string openFileDialog(const DialogOptions&) override { return dialogPath_; }
  std::string folderDialog(const DialogOptions&) override { return dialogPath_; }

  Result<std::string> clipboardText() override;
  Result<std::string> clipboardImage() override;
  void openURL(const std::string&) override {}
  void emit(const std::string& event, const nlohmann::json& payload) override;
  void quit() override;

  EventHub& events() { return events_; }
  // What quit() does; the server installs its own stop here.
  void setQuitHandler(std::function<void()> handler);

  bool isVisible();
  bool isAlwaysOnTop();

 private:
  std::mutex mutex_;
  bool visible_ = true;
  bool minimised_ = false;
  bool maximised_ = false;
  bool fullScreen_ = false;
  bool alwaysOnTop_ = false;
  Size size_;
  Point position_;
  std::function<void()> quitHandler_;
  const std::string dialogPath_;
  EventHub events_;
};

}  // namespace corvella
