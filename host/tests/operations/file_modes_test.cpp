/*
 * Checks the permission bits of the data folder, the database with its journal files, the backups
 * and the attachments. One test lets the app create them and reads the modes; the other loosens
 * the modes first, then calls openDB and attachmentsDir to see them tightened.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "attachments/attachments.h"
#include "backup/auto_backup.h"
#include "core/data_dir.h"
#include "dbapi/bridge.h"
#include "support/app_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::AppTest;

// The permission bits of a file or folder, or -1 when it is missing.
int modeOf(const fs::path& path) {
  struct stat info;
  // The mask drops the file-type bits but keeps setuid, setgid and sticky, so a comparison with
  // 0700 also requires those to be clear. No expected mode is -1, so a missing file fails its
  // check.
  return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

class FileModesTest : public AppTest {
 protected:
  fs::path data() const { return config.dataDir(); }
};

TEST_F(FileModesTest, EverythingTheUserWroteIsOwnerOnly) {
  // A write makes SQLite create its journal files beside the database.
  ASSERT_TRUE(app.db()->run("INSERT INTO notes (id, title, user_id, created_at) VALUES ('n1', 'a', ?, 'x')",
                            {std::string(kLocalUserId)}).ok());
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // The backup's name carries the date, so the zone is set beforehand: the same instant can fall
  // on another day elsewhere.
  autoBackup(app);
  auto stored = SaveAttachment("aGVsbG8=", "png");
  ASSERT_TRUE(stored.ok()) << stored.error().message;
  // The returned text is the prefix followed by the file's name; without the prefix it names the
  // file on disk.
  const std::string attachment = stored->substr(std::string(kAttachmentsPrefix).size());

  const struct {
    fs::path path;
    int mode;
  } expected[] = {
      {data(), 0700},
      {data() / "corvella.db", 0600},
      {data() / "corvella.db-wal", 0600},
      {data() / "corvella.db-shm", 0600},
      {data() / "backups", 0700},
      {data() / "backups" / "corvella-2026-03-10.db", 0600},
      {data() / "attachments", 0700},
      {data() / "attachments" / attachment, 0600},
  };
  for (const auto& e : expected) EXPECT_EQ(modeOf(e.path), e.mode) << e.path;
}

TEST_F(FileModesTest, StartTightensWhatAnEarlierVersionLeftOpen) {
  // The open connection keeps the journal files in place for the second start.
  ASSERT_TRUE(app.db()->run("INSERT INTO notes (id, title, user_id, created_at) VALUES ('n1', 'a', ?, 'x')",
                            {std::string(kLocalUserId)}).ok());
  const char* files[] = {"corvella.db", "corvella.db-wal", "corvella.db-shm"};
  // chmod ignores the umask, so the files are certain to be readable by others before the second
  // start.
  for (const char* name : files) ASSERT_EQ(::chmod((data() / name).c_str(), 0644), 0) << name;
  ::chmod(data().c_str(), 0755);
  fs::create_directories(data() / "attachments");
  ::chmod((data() / "attachments").c_str(), 0755);

  // This is a second connection beside the fixture's open one, so the journal files it has to
  // tighten already exist.
  auto db = openDB(clock);
  ASSERT_TRUE(db.ok()) << db.error().message;
  EXPECT_EQ(modeOf(data()), 0700);
  for (const char* name : files) EXPECT_EQ(modeOf(data() / name), 0600) << name;
  ASSERT_TRUE(attachmentsDir().ok());
  EXPECT_EQ(modeOf(data() / "attachments"), 0700);
}

}  // namespace
}  // namespace corvella
