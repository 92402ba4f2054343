#pragma once

#include <filesystem>

#include "core/result.h"

namespace corvella {

// The login-start entry: $XDG_CONFIG_HOME/autostart/Corvella.desktop.
Result<std::filesystem::path> autostartEntryPath();

// Whether the program starts at login.
bool IsAutostartEnabled();

// Writes (enabled) or removes (disabled) the login-start entry for the running
// program; removing an entry that is not there succeeds.
Result<void> SetAutostart(bool enabled);

}  // namespace corvella
