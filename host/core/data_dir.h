#pragma once

#include <filesystem>
#include <functional>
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

// Creates a folder only its owner may enter (0700), its missing parents 0755;
// an existing one is tightened to 0700, since it holds every note.
Result<void> makePrivateDir(const std::filesystem::path& dir);

// Makes sure a file exists with mode 0600 before another library opens it
// (SQLite gives its journal files the database file's mode); an existing one
// is tightened.
Result<void> makePrivateFile(const std::filesystem::path& file);

// Writes a whole file with the given mode, replacing any earlier one only once
// the new bytes are all written.
Result<void> writeFile(const std::filesystem::path& file, std::string_view bytes,
                       std::filesystem::perms mode);

// Reads a whole file.
Result<std::string> readFile(const std::filesystem::path& file);

// Rewrites a file the user may own too: `change` gets its text ("" when there
// is none) and answers the new one. Nothing is written when the text stays the
// same, or when the file exists but cannot be read; through a symbolic link
// the file it points to is written, and the link stays. Answers whether it wrote.
Result<bool> updateFile(const std::filesystem::path& file,
                        const std::function<std::string(const std::string&)>& change,
                        std::filesystem::perms mode);

}  // namespace corvella
