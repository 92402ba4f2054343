#include "backup/auto_backup.h"

#include <sys/stat.h>

#include <algorithm>

#include "backup/wildcard.h"
#include "core/data_dir.h"
#include "core/local_time.h"

namespace corvella {
namespace fs = std::filesystem;

std::string backupFileName(TimePoint now) {
  return "corvella-" + localDate(now) + ".db";
}

std::vector<std::string> backupsToDelete(std::vector<std::string> names, std::size_t keep) {
  if (names.size() <= keep) return {};
  std::sort(names.begin(), names.end());
  names.resize(names.size() - keep);
  return names;
}

namespace {

// Today's copy: the data folder's "backups", then the dated name.
Result<fs::path> backupPath(TimePoint now) {
  CV_ASSIGN(data, dataDir());
  return data / "backups" / backupFileName(now);
}

}  // namespace

void autoBackup(App& app) {
  auto db = app.db();
  if (!db) return;
  if (auto target = backupPath(app.clock().now())) autoBackup(db, *target);
}

void autoBackup(const std::shared_ptr<Database>& db, const fs::path& target) {
  if (!db) return;
  const fs::path folder = target.parent_path();
  if (!makePrivateDir(folder)) return;

  struct stat info;
  if (::stat(target.c_str(), &info) == 0) return;  // today's copy is made

  // The copy is written under a name outside the retention pattern and renamed
  // into place, so a copy cut short (the process ending meanwhile) never
  // passes for today's.
  const fs::path partial = target.string() + ".partial";
  std::error_code ec;
  fs::remove(partial, ec);
  // An empty file made first gives the copy the owner-only mode.
  if (!makePrivateFile(partial) || !db->run("VACUUM INTO ?", {partial.string()})) {
    fs::remove(partial, ec);
    return;
  }
  fs::rename(partial, target, ec);
  if (ec) {
    fs::remove(partial, ec);
    return;
  }

  auto names = listMatching(folder, "corvella-*.db");
  if (!names) return;
  for (const std::string& name : backupsToDelete(std::move(*names))) fs::remove(folder / name, ec);
}

void startAutoBackup(App& app) {
  auto db = app.db();
  auto target = backupPath(app.clock().now());
  if (!db || !target) return;
  app.workers().submit([db, target = *target] { autoBackup(db, target); });
}

}  // namespace corvella
