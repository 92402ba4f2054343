#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"
#include "db/database.h"

namespace corvella {

// What an export to a vault wrote, and what it left out.
struct VaultExportReport {
  std::size_t notes = 0;
  std::size_t folders = 0;
  std::size_t attachments = 0;
  std::size_t trashed = 0;             // notes in the trash, left out
  std::size_t protectedNotes = 0;      // notes whose content is locked, left out
  std::size_t missingAttachments = 0;  // referenced files the attachments folder does not hold
};

// Writes the notes as a tree of Markdown files that `readVault` reads back:
// folders as directories, one "<title>.md" per note with its title, tags,
// created and updated times as front matter, attachments copied into
// "attachments/" at the top, and links between notes as relative links.
// The folder must be new or empty, so that no file of the user's is
// replaced. Notes in the trash and protected notes are left out.
Result<VaultExportReport> exportVault(Database& db, const std::filesystem::path& folder);

// A folder's or note's name as a name in the vault: the export's file name
// rules, and no leading dot (a hidden file that a vault reader skips) or
// name of dots alone, which would point out of the folder.
std::string vaultName(std::string_view name);

}  // namespace corvella
