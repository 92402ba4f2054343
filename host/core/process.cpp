/*
 * Finds the running program through its /proc link and maps between the launcher's path and the
 * window program's. Both mappings work on path text alone, so neither shows that the file they
 * name exists.
 */
#include "core/process.h"

#include <filesystem>

namespace corvella {
namespace fs = std::filesystem;

Result<std::string> executablePath() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return Error{"executable path: " + ec.message()};
  return path.string();
}

fs::path windowProgramFor(const fs::path& launcher) {
  const fs::path dir = launcher.parent_path();
  if (dir.filename() == "bin") return dir.parent_path() / "libexec" / "corvella" / kWindowProgram;
  return dir / kWindowProgram;
}

fs::path launcherFor(const fs::path& program) {
  // A file name other than the window program's is taken to be the launcher itself and comes back
  // unchanged.
  if (program.filename() != kWindowProgram) return program;
  const fs::path dir = program.parent_path();
  // For example, /usr/libexec/corvella/corvella-window gives /usr/bin/corvella.
  if (dir.filename() == "corvella" && dir.parent_path().filename() == "libexec")
    return dir.parent_path().parent_path() / "bin" / "corvella";
  return dir / "corvella";
}

Result<std::string> launcherPath() {
  CV_ASSIGN(self, executablePath());
  return launcherFor(self).string();
}

std::string quoteExecArgument(const std::string& path) {
  // Inside the quotes " ` $ and \ take a backslash, and the key's value then
  // doubles every backslash once more; a literal percent is written twice.
  std::string out = "\"";
  for (char c : path) {
    // The append at the end of the loop adds the character itself, so a quote leaves as two
    // backslashes and the quote, and a backslash as four.
    if (c == '"' || c == '`' || c == '$') out += "\\\\";
    if (c == '\\') out += "\\\\\\";
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

}  // namespace corvella
