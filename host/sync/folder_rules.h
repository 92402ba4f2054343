#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace corvella {

// What a sync folder and the names in it must be. The texts of a folder that
// will not do are shown in Settings as they are.

// The chosen folder is there and this machine may write into it.
Result<void> checkSyncFolder(const std::filesystem::path& folder);

// Machine folders are named by their id, a UUID; an engine's own folders are not.
bool isMachineId(std::string_view name);

// A machine's device file (its name and when it last synced) is a few lines of JSON.
inline constexpr std::size_t kMaxDeviceFileBytes = 64 * 1024;

// This computer's host name, the name a machine goes by until the user gives one.
std::string defaultMachineName();

}  // namespace corvella
