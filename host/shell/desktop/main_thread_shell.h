#pragma once

#include "app/shell.h"

namespace corvella {

// The shell the rest of the program holds while the window lives on the GTK
// main thread: every call is carried to that thread. Window operations and
// dialogs wait for their answer; host events are posted and not waited for.
// Once the main loop has closed (quitting), calls return at once with a
// neutral answer: nothing shown, not maximised, a cancelled dialog, no
// clipboard, the event dropped.
class MainThreadShell final : public Shell {
 public:
  // `window` is only ever touched on the main thread and must outlive this shell.
  explicit MainThreadShell(Shell& window) : window_(window) {}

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
  void centre() override;
  void setAlwaysOnTop(bool on) override;
  void setFullScreen(bool on) override;
  bool isFullScreen() override;

  std::string saveFileDialog(const DialogOptions& options) override;
  std::string openFileDialog(const DialogOptions& options) override;
  std::string folderDialog(const DialogOptions& options) override;

  Result<std::string> clipboardText() override;
  Result<std::string> clipboardImage() override;
  void openURL(const std::string& url) override;
  void emit(const std::string& event, const nlohmann::json& payload) override;
  void quit() override;

 private:
  Shell& window_;
};

}  // namespace corvella
