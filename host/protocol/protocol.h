#pragma once

#include <string>
#include <vector>

#include "app/app.h"

namespace corvella {

// Registers this program as the handler of corvella:// links for the current
// user: a desktop entry in $XDG_DATA_HOME/applications, made the default in
// $XDG_CONFIG_HOME/mimeapps.list. Checked at every start so it follows the
// program when it moves; a file is written only when its text changes, never
// when it cannot be read, and through a symbolic link rather than over it.
// Failures are ignored.
void registerProtocol();

// Acts on every launch link among the arguments (the program path excluded).
void handleLaunchArgs(App& app, const std::vector<std::string>& args);

// The desktop entry's name and its text for a program at `executable`.
inline constexpr const char* kLinkHandlerEntry = "corvella-url-handler.desktop";
std::string linkHandlerEntry(const std::string& executable);

}  // namespace corvella
