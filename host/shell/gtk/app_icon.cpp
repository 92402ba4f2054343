/*
 * Finds the running program's icon from its launcher path; an unknown launcher becomes an empty
 * path for findIconFile.
 */
#include "shell/gtk/app_icon.h"

#include "core/process.h"
#include "shell/desktop/icon_file.h"

namespace corvella {

std::optional<std::filesystem::path> appIconFile(int size) {
  auto executable = launcherPath();
  return findIconFile(executable ? std::filesystem::path(*executable) : std::filesystem::path(),
                      CORVELLA_SOURCE_ICONS, size);
}

}  // namespace corvella
