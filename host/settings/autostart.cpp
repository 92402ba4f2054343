/*
 * Start at login is read from the presence of a readable entry file, whatever its contents, and
 * switched by writing or removing that file at the same path.
 */
#include "settings/autostart.h"

#include "core/data_dir.h"
#include "core/process.h"

namespace corvella {
namespace fs = std::filesystem;

Result<fs::path> autostartEntryPath() {
  CV_ASSIGN(config, configDir());
  return config / "autostart" / "Corvella.desktop";
}

bool IsAutostartEnabled() {
  auto path = autostartEntryPath();
  if (!path) return false;
  std::error_code ec;
  return fs::is_regular_file(*path, ec) && readFile(*path).ok();
}

Result<void> SetAutostart(bool enabled) {
  CV_ASSIGN(path, autostartEntryPath());
  if (!enabled) {
    std::error_code ec;
    // `remove` also returns false for a missing file but leaves `ec` clear, so only both together
    // mean failure.
    if (!fs::remove(path, ec) && ec) return Error{"remove " + path.string() + ": " + ec.message()};
    return {};
  }
  CV_ASSIGN(exe, launcherPath());
  CV_TRY(makeDirs(path.parent_path()));
  return writeFile(
      path,
      "[Desktop Entry]\nType=Application\nName=Corvella\nExec=" + quoteExecArgument(exe) +
          "\nIcon=corvella\nTerminal=false\nX-GNOME-Autostart-enabled=true\n",
      fs::perms(0644));
}

}  // namespace corvella
