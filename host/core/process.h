#pragma once

#include <string>

#include "core/result.h"

namespace corvella {

// The full path of the running program file.
Result<std::string> executablePath();

// A path quoted as one argument of a desktop entry's Exec key.
std::string quoteExecArgument(const std::string& path);

// The program version, shown in the tray, the clipper's ping and exported files.
inline constexpr const char* kVersion = "1.0.0";

}  // namespace corvella
