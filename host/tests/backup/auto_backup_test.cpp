/*
 * Runs the daily backup against a real database and a test clock, then compares the exact file
 * names left in the backups folder. autoBackup() is called with the app and reports nothing back,
 * so the tests judge it by the folder's contents and by opening the copy. They cover one copy per
 * day, the limit of seven, leftovers of an interrupted copy, and the cases where nothing can be
 * written. The choice of names to delete is also tested on its own.
 */
#include "backup/auto_backup.h"

#include <gtest/gtest.h>

#include "exchange_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::ExchangeTest;
using testing::utc;

class AutoBackupTest : public ExchangeTest {
 protected:
  fs::path folder() { return config.dataDir() / "backups"; }

  std::vector<std::string> names() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code a missing folder gives an empty list. Directory order is unspecified,
    // hence the sort below.
    for (const auto& entry : fs::directory_iterator(folder(), ec))
      out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  void place(const std::vector<std::string>& files) {
    ASSERT_TRUE(makeDirs(folder()).ok());
    // Empty files are enough, since retention goes by name and not by content.
    for (const auto& name : files) write(folder() / name, "");
  }

  static std::vector<std::string> days(int first, int last) {
    std::vector<std::string> out;
    // Uses the program's own naming function, so these files have the shape that retention counts.
    for (int d = first; d <= last; ++d) out.push_back(backupFileName(utc(2026, 3, d, 12)));
    return out;
  }
};

TEST_F(AutoBackupTest, FirstStartOfADayMakesOneCompleteCopy) {
  insert("notes", {{"id", "n1"}, {"title", "Kept"}, {"content", "<p>body</p>"}});
  autoBackup(app);
  ASSERT_EQ(names(), std::vector<std::string>{"corvella-2026-03-10.db"});

  auto copy = Database::open(folder() / "corvella-2026-03-10.db");
  ASSERT_TRUE(copy.ok()) << copy.error().message;
  auto firstText = [&](const char* sql) {
    auto rows = (*copy)->query(sql);
    return rows && *rows->step() ? std::string(rows->columnText(0)) : std::string("<none>");
  };
  EXPECT_EQ(firstText("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(firstText("SELECT title FROM notes WHERE id = 'n1'"), "Kept");
  // Counts the expected tables by name, so extra tables in the copy do not matter.
  auto tables = (*copy)->scalar(
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('notes', 'folders', "
      "'tasks', 'kanban_boards', 'kanban_columns', 'reminders', 'note_versions', 'profiles', "
      "'user_settings')");
  EXPECT_EQ(*tables, 9);
}

TEST_F(AutoBackupTest, TodaysNameTakenMeansNoCopyAndNoRetentionPass) {
  // Nine older copies stay because nothing runs once today's name exists,
  // even as an empty file.
  auto present = days(1, 9);
  present.push_back("corvella-2026-03-10.db");
  place(present);
  autoBackup(app);
  EXPECT_EQ(names(), present);
  EXPECT_EQ(fs::file_size(folder() / "corvella-2026-03-10.db"), 0u);
}

TEST_F(AutoBackupTest, SecondStartOnTheSameDayMakesNoCopy) {
  autoBackup(app);
  // An equal write time at the end shows that the second start did not replace the file with a new
  // copy under the same name.
  const auto written = fs::last_write_time(folder() / "corvella-2026-03-10.db");
  clock.advance(std::chrono::hours(6));
  autoBackup(app);
  EXPECT_EQ(names(), std::vector<std::string>{"corvella-2026-03-10.db"});
  EXPECT_EQ(fs::last_write_time(folder() / "corvella-2026-03-10.db"), written);
}

TEST_F(AutoBackupTest, RetentionKeepsTheSevenNamesThatSortLast) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;  // besides today's copy
  };
  // Sorts the joined list because names() returns its result sorted.
  auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
  };
  // Today's copy counts towards the seven. Days 1 to 8 plus the 9th make nine, so the 1st and 2nd
  // go. With the stray name, days 2 to 8 also make nine; "o" sorts after digits, so the stray
  // stays and the 2nd and 3rd go. In the last row only seven names match, so nothing is deleted.
  const Case cases[] = {
      {"eight older days", days(1, 8), days(3, 8)},
      {"six older days", days(3, 8), days(3, 8)},
      {"a stray name sorts after every date", with(days(2, 8), {"corvella-old.db"}),
       with(days(4, 8), {"corvella-old.db"})},
      {"other shapes do not count",
       with(days(1, 6), {"corvella-2026-03-01.db.bak", "notes.txt", "Corvella-2026-01-01.db"}),
       with(days(1, 6), {"corvella-2026-03-01.db.bak", "notes.txt", "Corvella-2026-01-01.db"})},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder());
    place(c.before);
    // Set to the 9th so that the days placed above are in the past and today's name is still free.
    clock.set(utc(2026, 3, 9, 12));
    autoBackup(app);
    EXPECT_EQ(names(), with(c.after, {"corvella-2026-03-09.db"})) << c.what;
  }
}

TEST_F(AutoBackupTest, ACopyCutShortEarlierIsNotTakenForToday) {
  ASSERT_TRUE(makeDirs(folder()).ok());
  write(folder() / "corvella-2026-03-10.db.partial", "half a database");
  autoBackup(app);
  // The exact list also requires the .partial file to be gone.
  EXPECT_EQ(names(), std::vector<std::string>{"corvella-2026-03-10.db"});
  auto copy = Database::open(folder() / "corvella-2026-03-10.db");
  ASSERT_TRUE(copy.ok());
  auto rows = (*copy)->query("PRAGMA integrity_check");
  ASSERT_TRUE(rows && *rows->step());
  EXPECT_EQ(rows->columnText(0), "ok");
}

TEST_F(AutoBackupTest, NothingHappensWithoutADatabase) {
  app.closeDatabase();
  autoBackup(app);
  // The database is checked before the folder is made, so not even an empty folder appears.
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(AutoBackupTest, AnUncreatableFolderEndsItSilently) {
  write(folder(), "a file where the folder belongs");
  autoBackup(app);
  EXPECT_TRUE(fs::is_regular_file(folder()));
}

TEST(BackupNames, DeleteTheNamesThatSortFirst) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> deleted;
  };
  // The input needs no order, but the result is sorted. Nine names leave two to delete, eight
  // leave one, and three leave none. Names such as "1" count here, so the selection by shape has
  // to happen before this call.
  const Case cases[] = {
      {{"c", "a", "b"}, {}},
      {{"g", "i", "a", "c", "b", "e", "d", "f", "h"}, {"a", "b"}},
      {{"corvella-old.db", "corvella-2026-03-0", "corvella-2026-03-09.db", "1", "2", "3", "4", "5"},
       {"1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(backupsToDelete(c.names), c.deleted);
}

}  // namespace
}  // namespace corvella
