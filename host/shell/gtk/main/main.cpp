// corvella-window: the desktop program, which `corvella` starts for
// everything but a command. One process holds the database, the tray icon,
// the global hotkey, the background tasks and the window; a second start
// hands its arguments to the first and ends.
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "cli/cli_launch.h"
#include "core/log.h"
#include "hotkey/hotkey.h"
#include "protocol/protocol.h"
#include "settings/settings.h"
#include "shell/gtk/gtk_shell.h"
#include "shell/gtk/libnotify_notifier.h"
#include "tray/gtk/tray_icon.h"

namespace corvella {
namespace {

// The shell has stopped and joined the background work by now; the process
// ends here without running the destructors of GTK's objects.
[[noreturn]] void endProcess(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

[[noreturn]] void run(int argc, char** argv) {
  SystemClock clock;
  LibnotifyNotifier notifier;
  App app(clock, notifier);
  // A clicked notification acts like a launch link; it may touch the database.
  notifier.setOnClick([&app](const std::string& link) {
    app.workers().submit([&app, link] { handleLaunchArgs(app, {link}); });
  });
  app.settings = loadSettings();
  registerProtocol();

  GtkShell shell(app);
  auto status = shell.run(argc, argv, {[&app] { runTray(app); }, [&app] { runHotkey(app); }});
  if (!status) {
    logLine(LogLevel::Error, "Error: %s", status.error().message.c_str());
    endProcess(1);
  }
  endProcess(*status);
}

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) {
  // A command (export-backup, search, ...) runs and ends without a window.
  if (auto status = corvella::runCommandLine(argc, argv)) return *status;
  corvella::run(argc, argv);
}
