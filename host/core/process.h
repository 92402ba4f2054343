#pragma once

#include <filesystem>
#include <string>

#include "core/result.h"

namespace corvella {

// The full path of the running program file.
Result<std::string> executablePath();

// The two programs: `corvella`, which runs the commands without loading the
// window's libraries, and the window program it starts for everything else.
// Installed, they are <prefix>/bin/corvella and
// <prefix>/libexec/corvella/corvella-window; in a build tree, side by side.
inline constexpr const char* kWindowProgram = "corvella-window";
std::filesystem::path windowProgramFor(const std::filesystem::path& launcher);
std::filesystem::path launcherFor(const std::filesystem::path& program);

// The `corvella` users start, whichever of the two programs is running: what
// desktop entries name.
Result<std::string> launcherPath();

// A path quoted as one argument of a desktop entry's Exec key.
std::string quoteExecArgument(const std::string& path);

// The program version, shown in the tray, the clipper's ping and exported files.
inline constexpr const char* kVersion = "1.0.0";

}  // namespace corvella
