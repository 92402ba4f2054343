#include "sync/changeset_validator.h"

#include <gtest/gtest.h>

#include "changeset_bytes.h"
#include "db/open_db.h"
#include "support/temp_config.h"
#include "db/sqlite_session.h"

namespace corvella::testing {
namespace {

class ChangesetValidatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = openDB(clock);
    ASSERT_TRUE(db.ok()) << db.error().message;
    auto found = syncedTableShapes(**db);
    ASSERT_TRUE(found.ok()) << found.error().message;
    shapes = std::move(*found);
  }
  TempConfig config;
  ManualClock clock{fixedNow()};
  std::vector<TableShape> shapes;
};

TEST_F(ChangesetValidatorTest, TheTablesAreReadAsTheDatabaseDefinesThem) {
  ASSERT_EQ(shapes.size(), 9u);
  EXPECT_EQ(shapes[0].name, "notes");
  std::vector<unsigned char> notesKey(kNoteColumns + 1, 0);
  notesKey[0] = 1;
  EXPECT_EQ(shapes[0].primaryKey, notesKey);
  EXPECT_EQ(shapes[0].fewestColumns, static_cast<std::size_t>(kNoteColumns)) << "without tags";
  EXPECT_EQ(shapes[2].name, "tasks");
  EXPECT_EQ(shapes[2].fewestColumns, shapes[2].primaryKey.size());
}

// A machine that has not got the tags column yet sends 13 columns of notes;
// this one, with 14, takes both.
TEST_F(ChangesetValidatorTest, AnOlderMachinesNotesAndTodaysAreBothTaken) {
  ChangesetBytes c;
  c.table("notes", kNoteColumns).op(SQLITE_INSERT).note("old", "Plan", "2026-03-10T12:00:00Z");
  c.table("notes", kNoteColumns + 1).op(SQLITE_INSERT).note("new", "Plan", "2026-03-10T12:00:00Z").text("[]");
  c.op(SQLITE_DELETE).note("gone", "Plan", "2026-03-10T12:00:00Z").text("[\"x\"]");
  auto rows = validateChangeset(c.bytes, shapes);
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].key, "old");
  EXPECT_EQ((*rows)[1].key, "new");
  EXPECT_EQ((*rows)[2].key, "gone");
}

TEST_F(ChangesetValidatorTest, WhatThisProgramWritesIsTakenRowByRow) {
  ChangesetBytes c;
  c.table("notes", kNoteColumns).op(SQLITE_INSERT).note("n1", "Plan", "2026-03-10T12:00:00Z");
  c.op(SQLITE_UPDATE).note("n2", "Old", "2026-03-10T12:00:00Z").note("n2", "New", "2026-03-10T13:00:00Z");
  c.table("profiles", 4).op(SQLITE_DELETE).text("p1").null().integer(1).text("{}");
  auto rows = validateChangeset(c.bytes, shapes);
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].table, "notes");
  EXPECT_EQ((*rows)[0].op, SQLITE_INSERT);
  EXPECT_EQ((*rows)[0].key, "n1");
  EXPECT_EQ((*rows)[1].key, "n2");
  EXPECT_EQ((*rows)[2].table, "profiles");
  EXPECT_EQ((*rows)[2].op, SQLITE_DELETE);
  EXPECT_TRUE(validateChangeset("", shapes).ok());  // a machine's empty first file
}

TEST_F(ChangesetValidatorTest, AnythingElseIsRefusedWithTheReason) {
  auto notes = [] { return ChangesetBytes().table("notes", kNoteColumns); };
  auto insert = [&] { return notes().op(SQLITE_INSERT); };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"a lone table marker", "T", "an unreadable column count at byte 1"},
      {"a table name without its end", std::string("T\x02\x01\x00notes", 9),
       "an unreadable table name"},
      {"a patchset", ChangesetBytes().raw("P").bytes, "an unknown change 80"},
      {"a table that does not sync",
       ChangesetBytes().table("sync_state", 2).op(SQLITE_INSERT).text("k").text("v").bytes,
       "changes to \"sync_state\", which does not sync"},
      {"a synced table's name in other letters",
       ChangesetBytes().table("NOTES", kNoteColumns).bytes, "which does not sync"},
      {"an update of notes with 2 columns",
       ChangesetBytes().table("notes", 2).op(SQLITE_UPDATE).text("n1").text("a").text("n1").text("b").bytes,
       "changes to notes with 2 columns where it has 14"},
      {"notes with 15 columns", ChangesetBytes().table("notes", 15).bytes,
       "changes to notes with 15 columns where it has 14"},
      {"notes with 12 columns", ChangesetBytes().table("notes", 12).bytes,
       "changes to notes with 12 columns where it has 14"},
      {"the key in another column", ChangesetBytes().table("notes", kNoteColumns, 1).bytes,
       "changes to notes keyed by other columns"},
      {"a change before any table", ChangesetBytes().op(SQLITE_INSERT).bytes,
       "a change before any table"},
      {"an unknown operation", notes().op(0x42).bytes, "an unknown change 66"},
      {"an indirect flag out of range", notes().raw("\x12\x02").bytes, "an unreadable change"},
      {"a value left out", insert().text("n1").raw(std::string(1, '\0')).bytes,
       "a value left out"},
      {"an unknown value type", insert().text("n1").raw("\x07").bytes, "an unknown value type 7"},
      {"a text longer than the file", insert().text("n1").raw("\x03\x7fshort").bytes,
       "a value longer than the file"},
      {"a length past four bytes", insert().text("n1").raw("\x03\xff\xff\xff\xff\x7f").bytes,
       "an unreadable length"},
      {"a length not in its shortest form", insert().text("n1").raw("\x03\x80\x01x").bytes,
       "an unreadable length"},
      {"a key that is not text", insert().integer(7).bytes, "a row key that is not text"},
      {"a row cut short", insert().text("n1").text("Plan").bytes, "cut short"},
      {"an update that moves the key",
       notes().op(SQLITE_UPDATE).note("n1", "a", "x").note("n2", "a", "x").bytes,
       "an update of a row's key"},
  };
  for (const Case& c : cases) {
    auto rows = validateChangeset(c.bytes, shapes);
    ASSERT_FALSE(rows.ok()) << c.name;
    EXPECT_NE(rows.error().message.find(c.reason), std::string::npos)
        << c.name << ": " << rows.error().message;
  }
}

}  // namespace
}  // namespace corvella::testing
