#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/app.h"
#include "embedded_ui/ui_server.h"
#include "shell/desktop/main_thread_shell.h"

struct _GtkApplication;
struct _GApplicationCommandLine;

namespace corvella {

class AppWindow;

// The desktop shell: a GTK application holding one window with the UI in a
// web view. Its Shell methods run on the GTK main thread only; the rest of
// the program holds `marshalled()`, which carries calls from any thread there.
class GtkShell final : public Shell {
 public:
  // A task started once in the first instance, before the window opens.
  using Service = std::function<void()>;

  explicit GtkShell(App& app);
  ~GtkShell() override;

  // Runs the program until it quits and returns its exit status. The first
  // instance starts `services`, opens the window and runs the hooks; a later
  // one hands its arguments to the first and returns 0. Fails when there is
  // no display or no way to find the first instance.
  Result<int> run(int argc, char** argv, std::vector<Service> services);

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
  // The quit sequence (before-quit hook, background work stopped), then the loop ends.
  void quit() override;

  Shell& marshalled() { return marshalled_; }

 private:
  static void onStartup(_GtkApplication*, void* self);
  static int onCommandLine(_GtkApplication*, _GApplicationCommandLine* line, void* self);
  void beginStartup(std::vector<std::string> ownArgs);

  App& app_;
  UiServer server_;
  std::vector<Service> services_;
  _GtkApplication* application_ = nullptr;
  std::unique_ptr<AppWindow> window_;
  MainThreadShell marshalled_{*this};
  std::thread starter_;  // the start-up hook's task
  bool primary_ = false;
  bool started_ = false;
  bool quitting_ = false;
};

}  // namespace corvella
