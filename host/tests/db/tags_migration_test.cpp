#include <gtest/gtest.h>

#include <filesystem>

#include "db/schema.h"
#include "db_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::DbTest;

class TagsMigrationTest : public DbTest {
 protected:
  // Replaces the file with one of the version before tags: the notes table,
  // its index and the index's triggers as that version made them.
  void makeVersionSixFile() {
    db.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
      fs::remove(config.dataDir() / (std::string("corvella.db") + suffix));
    auto old = Database::open(config.dataDir() / "corvella.db");
    ASSERT_TRUE(old.ok());
    ASSERT_TRUE((*old)->exec(R"sql(
      CREATE TABLE notes (id TEXT PRIMARY KEY, title TEXT NOT NULL DEFAULT '',
        content TEXT NOT NULL DEFAULT '', user_id TEXT NOT NULL, pinned INTEGER NOT NULL DEFAULT 0,
        created_at TEXT NOT NULL, updated_at TEXT, position REAL NOT NULL DEFAULT 0, folder_id TEXT,
        is_protected INTEGER NOT NULL DEFAULT 0, password TEXT, is_deleted INTEGER NOT NULL DEFAULT 0,
        deleted_at TEXT);
      CREATE VIRTUAL TABLE notes_fts USING fts5(
        title, content, content='notes', content_rowid='rowid', prefix='2 3 4 5 6');
      CREATE TRIGGER notes_fts_ai AFTER INSERT ON notes BEGIN
        INSERT INTO notes_fts(rowid, title, content) VALUES (new.rowid, new.title, new.content);
      END;
      CREATE TRIGGER notes_fts_ad AFTER DELETE ON notes BEGIN
        INSERT INTO notes_fts(notes_fts, rowid, title, content)
        VALUES ('delete', old.rowid, old.title, old.content);
      END;
      CREATE TRIGGER notes_fts_au AFTER UPDATE ON notes BEGIN
        INSERT INTO notes_fts(notes_fts, rowid, title, content)
        VALUES ('delete', old.rowid, old.title, old.content);
        INSERT INTO notes_fts(rowid, title, content) VALUES (new.rowid, new.title, new.content);
      END;
      INSERT INTO notes (id, title, content, user_id, created_at)
        VALUES ('n1', 'Groceries', 'oat milk', 'u', '2026-01-01T00:00:00Z'),
               ('n2', 'Trip', 'passport', 'u', '2026-01-01T00:00:00Z');
      PRAGMA user_version = 6;
    )sql").ok());
  }
};

TEST_F(TagsMigrationTest, AFileOfTheVersionBeforeGetsTagsOnEveryNoteAndAnIndexThatReadsThem) {
  makeVersionSixFile();
  reopen();

  EXPECT_EQ(count("PRAGMA user_version"), kSchemaVersion);
  EXPECT_EQ(kSchemaVersion, 7);
  // The new column is the last of the row, as on a file made new: changesets
  // name columns by place.
  EXPECT_EQ(text("SELECT name FROM pragma_table_info('notes') ORDER BY cid DESC LIMIT 1"), "tags");
  EXPECT_EQ(text("SELECT dflt_value FROM pragma_table_info('notes') WHERE name = 'tags'"), "'[]'");
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE tags = '[]'"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'milk'"), 1);

  // The triggers of the new shape keep the index in step with tags.
  ASSERT_TRUE(db->run("UPDATE notes SET tags = '[\"Errands\"]' WHERE id = 'n1'").ok());
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'tags : errands'"), 1);
  ASSERT_TRUE(db->run("UPDATE notes SET tags = '[\"Travel\"]' WHERE id = 'n1'").ok());
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'errands'"), 0);
  ASSERT_TRUE(db->run("DELETE FROM notes WHERE id = 'n2'").ok());
  ASSERT_TRUE(db->run("INSERT INTO notes_fts(notes_fts) VALUES ('integrity-check')").ok());

  // A second start leaves it alone.
  reopen();
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'tags : travel'"), 1);
}

TEST_F(TagsMigrationTest, NotesOfAnUpgradedFileAreFoundByTheirTagsAfterTheIndexIsBuiltAgain) {
  makeVersionSixFile();
  reopen();
  // Tags an older file's writer could not have set reach the index only
  // through the triggers the migration made; the rebuild must take them too.
  ASSERT_TRUE(db->exec("DROP TRIGGER notes_fts_au;"
                       "UPDATE notes SET tags = '[\"Errands\"]' WHERE id = 'n1';"
                       "PRAGMA user_version = 6;")
                  .ok());
  reopen();
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'tags : errands'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE name = 'notes_fts_au'"), 1);
  ASSERT_TRUE(db->run("INSERT INTO notes_fts(notes_fts) VALUES ('integrity-check')").ok());
}

TEST_F(TagsMigrationTest, ANewFileHasTheSameShapeAsAnUpgradedOne) {
  const std::string fresh =
      text("SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || "
           "coalesce(dflt_value, ''), '|') FROM pragma_table_info('notes')");
  const std::string index = text("SELECT sql FROM sqlite_master WHERE name = 'notes_fts'");
  makeVersionSixFile();
  reopen();
  EXPECT_EQ(text("SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || "
                 "coalesce(dflt_value, ''), '|') FROM pragma_table_info('notes')"),
            fresh);
  EXPECT_EQ(text("SELECT sql FROM sqlite_master WHERE name = 'notes_fts'"), index);
}

}  // namespace
}  // namespace corvella
