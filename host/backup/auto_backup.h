#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/clock.h"
#include "db/database.h"

namespace corvella {

inline constexpr std::size_t kBackupsKept = 7;

// "corvella-YYYY-MM-DD.db" for the local date of `now`.
std::string backupFileName(TimePoint now);

// Of the names in a backups folder, those to delete so that the `keep` names
// sorting last in byte order stay.
std::vector<std::string> backupsToDelete(std::vector<std::string> names,
                                         std::size_t keep = kBackupsKept);

// Makes today's copy of the database in the data folder's "backups" unless it
// exists, then keeps the seven newest copies. Best effort: every failure ends
// it silently.
void autoBackup(App& app);

// The same for a given database and today's copy in its backups folder.
void autoBackup(const std::shared_ptr<Database>& db, const std::filesystem::path& target);

// Starts autoBackup on the App's worker pool. The path is made here (the
// environment and the local time zone are read on the caller's thread); the
// task holds the database, not the App.
void startAutoBackup(App& app);

}  // namespace corvella
