/*
 * Checks how tag lists edited on two machines are joined, first as a plain function of base,
 * winner and loser, then through exchanges between machines a and b. The fixture gives both
 * machines one note tagged Base, the common starting point for later edits. The chosen minutes
 * decide which edit is newer and so wins. The last test instead feeds b hand-built change files
 * from a third machine.
 */
#include "sync/tag_merge.h"

#include <gtest/gtest.h>

#include "changeset_bytes.h"
#include "core/tags.h"
#include "db/schema.h"
#include "sync/change_file.h"
#include "db/sqlite_session.h"
#include "sync_fixture.h"

namespace corvella::testing {
namespace {

using Names = std::vector<std::string>;

// The winner's tags come first in its own spelling, then what the loser added. With base a, b,
// winner a, b, c and loser b, the result is b, c: the loser dropped a, and the winner added c.
// Without a base a removal can't be told from an absence, so the lists are joined.
TEST(MergeTags, EachSideKeepsWhatItAddedAndLosesWhatItRemoved) {
  struct Case {
    const char* name;
    std::optional<Names> base;
    Names winner, loser, merged;
  };
  const Case cases[] = {
      {"both added", Names{}, {"a"}, {"b"}, {"a", "b"}},
      {"both added the same in other letters", Names{}, {"Work"}, {"work"}, {"Work"}},
      {"the loser removed one", Names{"a", "b"}, {"a", "b", "c"}, {"b"}, {"b", "c"}},
      {"the winner removed one", Names{"a", "b"}, {"a"}, {"a", "b", "c"}, {"a", "c"}},
      {"a rename against an addition", Names{"wrk"}, {"work"}, {"wrk", "x"}, {"work", "x"}},
      {"a change of letters against an addition",
       Names{"work"},
       {"Work"},
       {"work", "x"},
       {"Work", "x"}},
      {"only the loser changed them", Names{"a"}, {"a"}, {"a", "b"}, {"a", "b"}},
      {"both removed everything", Names{"a"}, {}, {}, {}},
      {"no base: joined", std::nullopt, {"a", "b"}, {"b", "c"}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(mergeTags(c.base, c.winner, c.loser), c.merged) << c.name;
}

// All times fall in one hour, so minutes must stay below 60.
TimePoint at(int minute) {
  return utc(2026, 3, 10, 14, minute, 0);
}
std::string iso(int minute) {
  return formatISO(at(minute));
}

class TagSyncTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    startBoth();
    write(a, at(1), insertNote(), {"n", "Plan", "draft", iso(1)});
    // Tags are set before the first exchange, so both machines share the same base.
    write(a, at(1), "UPDATE notes SET tags = '[\"Base\"]' WHERE id = 'n'");
    exchange();
  }
  // A null title binds SQL NULL, and coalesce then keeps the title the row has.
  void setTags(Machine& m, int minute, const std::string& tags, const char* title = nullptr) {
    write(m, at(minute),
          "UPDATE notes SET tags = ?, title = coalesce(?, title), updated_at = ? WHERE id = 'n'",
          {tags, title ? SqlValue(std::string(title)) : SqlValue(nullptr), iso(minute)});
  }
  std::string tagsOn(Machine& m) { return text(m, "SELECT tags FROM notes WHERE id = 'n'"); }
};

TEST_F(TagSyncTest, ATagAddedOnEachMachineToTheSameNoteKeepsBoth) {
  struct Case {
    const char* name;
    int aMinute, bMinute;
    const char* merged;
  };
  // The later machine's tag stands first. The second pair, 27 and 26, must come after the first
  // case's reset at minute 15, or that reset would be the newer edit.
  const Case cases[] = {
      {"the desktop later", 5, 7, R"(["Base","Desk","Lap"])"},
      {"the laptop later", 27, 26, R"(["Base","Lap","Desk"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = tagsOn(a);
    setTags(a, c.aMinute, R"(["Base","Lap"])");
    setTags(b, c.bMinute, R"(["Base","Desk"])");
    exchange();
    EXPECT_EQ(tagsOn(a), c.merged);
    EXPECT_EQ(dump(a), dump(b));
    // The full-text index must follow the merge too, on both machines.
    for (Machine* m : {&a, &b}) {
      EXPECT_EQ(count(*m, "SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'tags : lap'"), 1)
          << m->name;
      EXPECT_EQ(count(*m, "SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'tags : desk'"), 1)
          << m->name;
    }
    // Back to one tag for the next case, on one machine only.
    setTags(a, c.aMinute + 10, base);
    exchange();
    ASSERT_EQ(tagsOn(b), base);
  }
}

TEST_F(TagSyncTest, ARenameOnOneMachineAndAnAdditionOnTheOtherKeepBoth) {
  setTags(a, 5, R"(["Basics"])");        // renamed Base
  setTags(b, 6, R"(["Base","Extra"])");  // added Extra, later
  exchange();
  // A rename counts as removing Base and adding Basics, so b's newer list loses Base, keeps Extra
  // and gains Basics at the end.
  EXPECT_EQ(tagsOn(a), R"(["Extra","Basics"])");
  EXPECT_EQ(dump(a), dump(b));
}

// The row goes to the newer change; the tags of the older one are not lost with it.
TEST_F(TagSyncTest, ATagAddedOnOneMachineSurvivesANewerEditOfTheTitleOnTheOther) {
  setTags(a, 5, R"(["Base","Lap"])");
  write(b, at(6), "UPDATE notes SET title = 'Plan B', updated_at = ? WHERE id = 'n'", {iso(6)});
  exchange();
  for (Machine* m : {&a, &b}) {
    EXPECT_EQ(text(*m, "SELECT title FROM notes WHERE id = 'n'"), "Plan B") << m->name;
    EXPECT_EQ(tagsOn(*m), R"(["Base","Lap"])") << m->name;
  }
  EXPECT_EQ(dump(a), dump(b));
}

// A machine that has not got tags yet (the version before) sends notes of
// 13 columns; they are written here with no tags, also when an edit of its
// brings back a note deleted here.
TEST_F(TagSyncTest, AnOlderMachinesNotesArriveWithNoTags) {
  const std::string stranger = "5f0c2a1e-7d3b-4c9a-8e6f-1a2b3c4d5e6f";
  auto send = [&](std::int64_t seq, const std::string& changeset) {
    // The sequence number also sets the time: file 1 is stamped minute 10, file 2 minute 20. The
    // schema version one below the current marks the older sender.
    put(b.folder / "corvella" / "changes" / stranger / changeFileName(seq),
        encodeChangeFile({stranger, seq, iso(static_cast<int>(seq) * 10), kSchemaVersion - 1, false,
                          changeset}));
  };
  send(1, ChangesetBytes()
              .table("notes", kNoteColumns)
              .op(SQLITE_INSERT)
              .note("old", "From before tags", iso(10))
              .bytes);
  pass(b);
  EXPECT_EQ(text(b, "SELECT tags FROM notes WHERE id = 'old'"), "[]");
  // Minute 15 lies between the two files, so the edit at 20 is newer than this deletion and brings
  // the note back.
  write(b, at(15), "DELETE FROM notes WHERE id = 'old'");
  send(2, ChangesetBytes()
              .table("notes", kNoteColumns)
              .op(SQLITE_UPDATE)
              .note("old", "From before tags", iso(10))
              .note("old", "Edited", iso(20))
              .bytes);
  SyncPass done = pass(b);
  EXPECT_EQ(done.damaged, 0);
  EXPECT_EQ(text(b, "SELECT title || ' ' || tags FROM notes WHERE id = 'old'"), "Edited []");
}

}  // namespace
}  // namespace corvella::testing
