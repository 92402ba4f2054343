#pragma once

#include <filesystem>
#include <string>

#include "core/result.h"

namespace corvella {

// The fixed id of the one local user; every user-scoped row carries it.
inline constexpr const char* kLocalUserId = "00000000-0000-4000-8000-000000000001";

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
Result<std::filesystem::path> configDir();

// The program's data folder inside it ("Corvella"), not created here.
Result<std::filesystem::path> dataDir();

// Creates a folder and its parents with mode 0755.
Result<void> makeDirs(const std::filesystem::path& dir);

// Writes a whole file with the given mode, replacing any earlier one only once
// the new bytes are all written.
Result<void> writeFile(const std::filesystem::path& file, std::string_view bytes,
                       std::filesystem::perms mode);

// Reads a whole file.
Result<std::string> readFile(const std::filesystem::path& file);

}  // namespace corvella
