/*
 * Checks what opening the SQLite file does to it: creating tables and seed rows, purging old trash
 * and upgrading files of earlier shapes. The tests that reopen share a pattern: put rows or an
 * older layout into the file through `db`, call reopen(), then query what the opening left. The
 * failure test stands apart, since there the open must not succeed: it spoils a temporary folder
 * first and calls openDB itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/data_dir.h"
#include "db/schema.h"
#include "db_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::DbTest;

class OpenDbTest : public DbTest {};

// Lists the name and SQL of each schema entry in a fixed order, so two dumps are equal only if no
// table, index, trigger or view was added, dropped or redefined between them.
std::string schemaDump(Database& db) {
  std::string out;
  auto rows = db.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
  while (*rows->step()) out += std::string(rows->columnText(1)) + ":" + std::string(rows->columnText(2)) + "\n";
  return out;
}

TEST_F(OpenDbTest, FreshFolderGetsEveryTableAndSeedRowsOnce) {
  EXPECT_TRUE(fs::exists(config.dataDir() / "corvella.db"));
  for (const char* table : {"notes", "folders", "tasks", "kanban_boards", "kanban_columns",
                            "reminders", "profiles", "user_settings", "note_versions",
                            "notes_fts", "tasks_fts"})
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE name = ?", {std::string(table)}), 1)
        << table;
  EXPECT_EQ(count("PRAGMA user_version"), kSchemaVersion);
  // WAL mode is stored in the file, while the busy timeout and foreign key enforcement belong to
  // the connection and have to be set again whenever the file is opened.
  EXPECT_EQ(text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(count("PRAGMA busy_timeout"), 5000);
  EXPECT_EQ(count("PRAGMA foreign_keys"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM profiles WHERE id = ?", {std::string(kLocalUserId)}), 1);
  EXPECT_EQ(text("SELECT sort_mode FROM user_settings WHERE user_id = ?", {std::string(kLocalUserId)}),
            "custom");
  // The settings row uses the user's id as its own id as well. The query has no WHERE clause and
  // relies on there being a single row.
  EXPECT_EQ(text("SELECT id FROM user_settings"), kLocalUserId);
}

TEST_F(OpenDbTest, OpeningTwiceChangesNothing) {
  ASSERT_TRUE(db->run("INSERT INTO notes (id, title, user_id, created_at) VALUES ('n1', 'Kept', ?, 'x')",
                      {std::string(kLocalUserId)}).ok());
  // Taken after the insert and before reopen(), so a difference can come only from opening the
  // file again.
  const std::string before = schemaDump(*db);
  reopen();
  EXPECT_EQ(schemaDump(*db), before);
  // A seed step that inserted without looking for existing rows would make these counts 2 or fail
  // on the key.
  EXPECT_EQ(count("SELECT count(*) FROM profiles"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM user_settings"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 1);
  // FTS5's default tokenizer folds case, so 'kept' finds the title "Kept".
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'kept'"), 1);
}

TEST_F(OpenDbTest, UpdatingAnyColumnReindexesTheNote) {
  ASSERT_TRUE(db->run("INSERT INTO notes (id, title, content, user_id, created_at) "
                      "VALUES ('n1', 'Alpha', 'body', ?, 'x')", {std::string(kLocalUserId)}).ok());
  // pinned is not an indexed column, but the note must still be found exactly once after the
  // update.
  ASSERT_TRUE(db->run("UPDATE notes SET pinned = 1 WHERE id = 'n1'").ok());
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'alpha'"), 1);
  ASSERT_TRUE(db->run("UPDATE notes SET title = 'Beta' WHERE id = 'n1'").ok());
  // The old title's words have to leave the index too; otherwise a search for 'alpha' would still
  // return a note now called Beta.
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'alpha'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'beta'"), 1);
  // This special insert makes FTS5 verify its index and fails if it is inconsistent.
  ASSERT_TRUE(db->run("INSERT INTO notes_fts(notes_fts) VALUES ('integrity-check')").ok());
}

// deleted_at relative to now, in days; the boundary is 30 local calendar days.
struct PurgeCase {
  const char* name;
  // Goes into the is_deleted column, where 1 means the note is in the trash.
  int isDeleted;
  int daysAgo;  // < 0: no deleted_at
  bool purged;
};

TEST_F(OpenDbTest, TrashOlderThanThirtyDaysIsPurgedAtStartWithItsVersions) {
  // The last two cases show that both conditions are needed: trash without a date has no age to
  // judge, and a live note stays however old its deleted_at is.
  const PurgeCase cases[] = {
      {"trash-31-days", 1, 31, true},
      {"trash-30-days-and-a-minute", 1, 30, true},
      {"trash-29-days", 1, 29, false},
      {"trash-without-date", 1, -1, false},
      {"live-with-old-date", 0, 40, false},
  };
  for (const auto& c : cases) {
    SqlArgs args{std::string(c.name), std::string(kLocalUserId), std::int64_t{c.isDeleted}};
    // A negative daysAgo binds NULL. Otherwise the date is counted back from the fixture's clock,
    // and the 30-day case goes one minute further so that it lies just past the limit, while 29
    // days stays inside it.
    if (c.daysAgo < 0)
      args.emplace_back(nullptr);
    else
      args.emplace_back(formatISO(clock.now() - std::chrono::hours(24) * c.daysAgo -
                                  std::chrono::minutes(c.daysAgo == 30 ? 1 : 0)));
    ASSERT_TRUE(db->run("INSERT INTO notes (id, user_id, created_at, is_deleted, deleted_at) "
                        "VALUES (?, ?, 'x', ?, ?)", args).ok());
    // One version per note, so the same expected count, 0 or 1, serves for the note and its
    // versions below.
    ASSERT_TRUE(db->run("INSERT INTO note_versions (id, note_id, created_at) VALUES (?, ?, 'x')",
                        {std::string("v-") + c.name, std::string(c.name)}).ok());
  }
  // Left behind by a note deleted forever before versions went with it.
  ASSERT_TRUE(db->run("INSERT INTO note_versions (id, note_id, created_at) VALUES ('v-gone', 'gone', 'x')").ok());
  reopen();
  for (const auto& c : cases) {
    const SqlArgs id{std::string(c.name)};
    EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id = ?", id), c.purged ? 0 : 1) << c.name;
    EXPECT_EQ(count("SELECT count(*) FROM note_versions WHERE note_id = ?", id), c.purged ? 0 : 1) << c.name;
  }
  // No row in notes has this id, so the purge has to find versions by their missing note and not
  // just follow the notes it deletes.
  EXPECT_EQ(count("SELECT count(*) FROM note_versions WHERE note_id = 'gone'"), 0);
}

// Version 4 made the full-text tables without prefix indexes and version 5
// with fewer; they are made again with the current ones, over the rows there.
TEST_F(OpenDbTest, AnOlderFileGetsTheCurrentPrefixIndexes) {
  struct Case {
    int version;
    const char* options;
  };
  // An empty option string leaves the prefix setting out of the CREATE statements altogether.
  const Case cases[] = {{4, ""}, {5, ", prefix='2 3 4'"}};
  for (const auto& c : cases) {
    const std::string options = c.options;
    // Puts the file back into the older shape by hand. The notes are cleared first because the
    // second round inserts 'n1' again; 'rebuild' fills the new, empty index from the notes table;
    // and the lowered user_version makes the next open treat the file as old.
    ASSERT_TRUE(db->exec("DELETE FROM notes;"
                         "INSERT INTO notes (id, title, content, user_id, created_at) "
                         "VALUES ('n1', 'Groceries', 'milkshake', 'u', 'x');"
                         "DROP TABLE notes_fts; DROP TABLE tasks_fts;"
                         "CREATE VIRTUAL TABLE notes_fts USING fts5(title, content, content='notes', "
                         "content_rowid='rowid'" + options + ");"
                         "CREATE VIRTUAL TABLE tasks_fts USING fts5(text, description, "
                         "content='tasks', content_rowid='rowid'" + options + ");"
                         "INSERT INTO notes_fts(notes_fts) VALUES ('rebuild');"
                         "PRAGMA user_version = " + std::to_string(c.version))
                    .ok());
    reopen();
    EXPECT_EQ(count("PRAGMA user_version"), kSchemaVersion) << c.version;
    // The stored SQL is what proves the new option, because FTS5 answers prefix searches without a
    // prefix index too, only more slowly.
    for (const char* fts : {"notes_fts", "tasks_fts"})
      EXPECT_NE(text("SELECT sql FROM sqlite_master WHERE name = ?", {std::string(fts)})
                    .find("prefix='2 3 4 5 6'"),
                std::string::npos)
          << fts << " " << c.version;
    // 'mi' has 2 characters and 'milksh' has 6, the two ends of the indexed lengths. Both must
    // find "milkshake", which shows that the remade index was filled from the existing row.
    EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'mi*'"), 1) << c.version;
    EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'milksh*'"), 1) << c.version;
  }
}

// A file made by an early version: no version, columns missing, no full-text
// indexes, rows that belong to the earlier local user.
TEST_F(OpenDbTest, OldFileUpgradesToCurrentShapeWithItsData) {
  // The connection has to be closed before its files are removed. The -wal and -shm files go as
  // well, so that nothing of the old database is left beside the new one; fs::remove does not fail
  // if they are already gone.
  db.reset();
  fs::remove(config.dataDir() / "corvella.db");
  fs::remove(config.dataDir() / "corvella.db-wal");
  fs::remove(config.dataDir() / "corvella.db-shm");
  {
    // The scope closes this connection before reopen() opens the file. user_version is never set
    // here, so it stays at SQLite's default of 0.
    auto old = Database::open(config.dataDir() / "corvella.db");
    ASSERT_TRUE(old.ok());
    ASSERT_TRUE((*old)->exec(R"sql(
      CREATE TABLE notes (id TEXT PRIMARY KEY, title TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '',
        user_id TEXT NOT NULL, pinned INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL, updated_at TEXT,
        position REAL NOT NULL DEFAULT 0, folder_id TEXT, is_protected INTEGER NOT NULL DEFAULT 0, password TEXT);
      CREATE TABLE folders (id TEXT PRIMARY KEY, name TEXT NOT NULL, user_id TEXT NOT NULL,
        created_at TEXT NOT NULL, position REAL NOT NULL DEFAULT 0);
      CREATE TABLE tasks (id TEXT PRIMARY KEY, text TEXT NOT NULL DEFAULT '', completed INTEGER NOT NULL DEFAULT 0,
        user_id TEXT NOT NULL, created_at TEXT NOT NULL, position REAL NOT NULL DEFAULT 0, column_id TEXT,
        is_deleted INTEGER NOT NULL DEFAULT 0, linked_note_id TEXT, description TEXT);
      CREATE TABLE kanban_boards (id TEXT PRIMARY KEY, name TEXT NOT NULL, user_id TEXT NOT NULL,
        created_at TEXT NOT NULL, updated_at TEXT);
      CREATE TABLE kanban_columns (id TEXT PRIMARY KEY, name TEXT NOT NULL, emoji TEXT,
        position REAL NOT NULL DEFAULT 0, user_id TEXT NOT NULL, is_default INTEGER NOT NULL DEFAULT 0,
        color_hex TEXT, board_id TEXT, created_at TEXT);
      CREATE TABLE reminders (id TEXT PRIMARY KEY, text TEXT NOT NULL DEFAULT '', date TEXT NOT NULL,
        time TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, user_id TEXT NOT NULL);
      CREATE TABLE profiles (id TEXT PRIMARY KEY, email TEXT, has_seen_onboarding INTEGER NOT NULL DEFAULT 0,
        theme_params TEXT);
      CREATE TABLE user_settings (id TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE,
        encryption_key_created INTEGER NOT NULL DEFAULT 0, sort_mode TEXT);
      INSERT INTO notes (id, title, content, user_id, created_at) VALUES ('n1', 'Groceries', 'milk and bread', 'local-user', '2024-01-01T00:00:00Z');
      INSERT INTO folders (id, name, user_id, created_at) VALUES ('f1', 'Home', 'local-user', '2024-01-01T00:00:00Z');
      INSERT INTO tasks (id, text, description, user_id, created_at) VALUES ('t1', 'Paint fence', 'white paint', 'local-user', '2024-01-01T00:00:00Z');
      INSERT INTO kanban_boards (id, name, user_id, created_at) VALUES ('b1', 'Chores', 'local-user', '2024-01-01T00:00:00Z');
      INSERT INTO kanban_columns (id, name, user_id, board_id) VALUES ('c1', 'To do', 'local-user', 'b1');
      INSERT INTO reminders (id, text, date, time, user_id) VALUES ('r1', 'Call', '2024-01-02', '09:00', 'local-user');
      INSERT INTO profiles (id, email, has_seen_onboarding) VALUES ('local-user', 'old@example.com', 1);
      INSERT INTO user_settings (id, user_id, sort_mode) VALUES ('s1', 'local-user', 'alpha');
    )sql").ok());
  }
  reopen();

  EXPECT_EQ(count("PRAGMA user_version"), kSchemaVersion);
  for (const char* column : {"notes.is_deleted", "notes.deleted_at", "folders.parent_id", "folders.color",
                             "folders.icon", "folders.icon_size", "tasks.due_date", "tasks.checklist",
                             "tasks.labels", "tasks.is_archived", "kanban_boards.icon",
                             "kanban_columns.wip_limit", "reminders.repeat", "reminders.notified_at", "notes.tags"}) {
    std::string c(column);
    auto dot = c.find('.');
    EXPECT_EQ(count("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?",
                    {c.substr(0, dot), c.substr(dot + 1)}), 1) << column;
  }
  // Each of these tables held one row owned by 'local-user', so a count of 1 under kLocalUserId
  // means the row was kept and handed over.
  for (const char* table : {"notes", "folders", "tasks", "kanban_boards", "kanban_columns", "reminders"})
    EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table + " WHERE user_id = ?",
                    {std::string(kLocalUserId)}), 1) << table;
  // The old row had no repeat column, so its value comes from the upgrade.
  EXPECT_EQ(text("SELECT repeat FROM reminders WHERE id = 'r1'"), "none");
  EXPECT_EQ(count("SELECT count(*) FROM profiles"), 1);
  EXPECT_EQ(text("SELECT id FROM profiles"), kLocalUserId);
  EXPECT_EQ(count("SELECT count(*) FROM user_settings"), 1);
  // The old settings row said 'alpha'; the one row left after the upgrade says 'custom'.
  EXPECT_EQ(text("SELECT sort_mode FROM user_settings WHERE user_id = ?", {std::string(kLocalUserId)}), "custom");
  // Both full-text indexes were built over the rows that were already there.
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'milk'"), 1);
  // 'paint' is in both the text and the description of the task, but the count is of rows, so it
  // is 1.
  EXPECT_EQ(count("SELECT count(*) FROM tasks_fts WHERE tasks_fts MATCH 'paint'"), 1);
}

TEST(OpenDbFailure, ReportsWhichStepFailed) {
  struct Case {
    const char* name;
    // Spoils the temporary folder or the environment before openDB runs.
    std::function<void(const fs::path& root)> arrange;
    const char* prefix;
  };
  // The cases follow the order of the opening steps, and each gets past the steps before the one
  // it breaks.
  const Case cases[] = {
      {"no-config-dir", [](const fs::path&) { ::unsetenv("XDG_CONFIG_HOME"); ::unsetenv("HOME"); },
       "resolve config dir: "},
      {"data-dir-is-a-file", [](const fs::path& root) { std::ofstream(root / "Corvella") << "x"; },
       "create data dir: "},
      {"db-is-a-folder", [](const fs::path& root) { fs::create_directories(root / "Corvella" / "corvella.db"); },
       "open db: "},
      {"not-a-database", [](const fs::path& root) {
         // The file has content but no SQLite header, so it is rejected as part of opening, before
         // the schema is touched.
         fs::create_directories(root / "Corvella");
         std::ofstream(root / "Corvella" / "corvella.db") << std::string(4096, 'z');
       }, "open db: "},
      {"notes-is-a-view", [](const fs::path& root) {
         // A view already holds the name notes, so the schema step meets a view where it needs a
         // table.
         fs::create_directories(root / "Corvella");
         auto db = Database::open(root / "Corvella" / "corvella.db");
         (void)(*db)->exec("CREATE VIEW notes AS SELECT 1 AS folder_id");
       }, "apply schema: "},
      {"profiles-without-email", [](const fs::path& root) {
         // The table exists without its email column. That gets through the schema step and fails
         // only when the profile row is written.
         fs::create_directories(root / "Corvella");
         auto db = Database::open(root / "Corvella" / "corvella.db");
         (void)(*db)->exec("CREATE TABLE profiles (id TEXT PRIMARY KEY, has_seen_onboarding INTEGER NOT NULL DEFAULT 0, theme_params TEXT)");
       }, "seed: "},
  };
  for (const auto& c : cases) {
    // The first case unsets HOME, so its value is saved here and put back after the round.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    {
      // A new folder for each case keeps the damage done by one from reaching the next.
      testing::TempConfig config;
      c.arrange(config.root());
      ManualClock clock{testing::fixedNow()};
      auto db = openDB(clock);
      ASSERT_FALSE(db.ok()) << c.name;
      // rfind with position 0 matches only at the start, so this tests for a prefix.
      EXPECT_EQ(db.error().message.rfind(c.prefix, 0), 0u) << c.name << ": " << db.error().message;
      EXPECT_GT(db.error().message.size(), std::string(c.prefix).size()) << c.name << " has a cause";
    }
    ::setenv("HOME", home.c_str(), 1);
  }
}

}  // namespace
}  // namespace corvella
