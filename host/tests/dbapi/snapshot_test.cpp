/*
 * Checks when an update of a note's content first copies the old text into note_versions. The
 * tests write through the bridge, move the fixture's clock by hand and then count or read the
 * copies with plain SQL. A copy is normally held back while the note's last one is less than five
 * minutes old; the expected_updated_at and keep_version options can force one inside that
 * interval. Since both the interval and the stamps follow the clock, the order of writes and clock
 * steps decides each result.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"

namespace corvella {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing::BridgeTest;

class SnapshotTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    ok(bridge->DBInsert("notes", R"([{"id":"n","title":"T","content":"v0"},{"id":"other","content":"o"}])"));
  }
  // The content goes through Json and may hold quotes or line breaks, but the id is pasted into
  // the filter text as it is, so it must need no escaping. No updated_at is sent, which leaves the
  // stamp to the bridge.
  void setContent(const std::string& id, const std::string& content) {
    ok(bridge->DBUpdate("notes", Json{{"content", content}}.dump(),
                        R"({"filters":[{"column":"id","op":"eq","value":")" + id + R"("}]})"));
  }
  std::int64_t versions(const std::string& id) {
    return count("SELECT count(*) FROM note_versions WHERE note_id = ?", {id});
  }
};

// The first write copies v0 at 12:00:00. The write of v2 ten seconds later falls inside the
// interval and copies nothing, so v1 is never kept.
TEST_F(SnapshotTest, OneSnapshotPerQuietInterval) {
  setContent("n", "v1");
  clock.advance(seconds(10));
  setContent("n", "v2");
  EXPECT_EQ(versions("n"), 1);
  EXPECT_EQ(text("SELECT content FROM note_versions WHERE note_id = 'n'"), "v0") << "the text before the change";
  EXPECT_EQ(text("SELECT title FROM note_versions WHERE note_id = 'n'"), "T");
  EXPECT_EQ(text("SELECT created_at FROM note_versions"), "2026-03-10T12:00:00Z");

  // Taking off the ten seconds already passed puts the clock at 12:06:00, six minutes after the
  // first copy, so the write of v3 copies v2.
  clock.advance(minutes(6) - seconds(10));
  setContent("n", "v3");
  EXPECT_EQ(versions("n"), 2);
  EXPECT_EQ(text("SELECT content FROM note_versions ORDER BY created_at DESC"), "v2");

  clock.advance(minutes(5));  // exactly the interval: the last copy is not newer than the cut-off
  setContent("n", "v4");
  EXPECT_EQ(versions("n"), 3);
}

// Write i copies the text before it, so 21 writes produce v0 to v20, one more than the limit, and
// v0 is dropped. The six-minute steps keep the quiet interval from holding back a copy.
TEST_F(SnapshotTest, KeepsTheNewestTwentyPerNote) {
  // This copy is older than nearly all that follow, so a limit counted over the whole table
  // instead of per note would remove it.
  setContent("other", "o1");
  for (int i = 1; i <= 21; ++i) {
    setContent("n", "v" + std::to_string(i));
    clock.advance(minutes(6));
  }
  EXPECT_EQ(versions("n"), 20);
  EXPECT_EQ(count("SELECT count(*) FROM note_versions WHERE note_id = 'n' AND content = 'v0'"), 0)
      << "the oldest went";
  EXPECT_EQ(count("SELECT count(*) FROM note_versions WHERE note_id = 'n' AND content = 'v1'"), 1);
  EXPECT_EQ(versions("other"), 1) << "other notes keep theirs";
}

TEST_F(SnapshotTest, OnlyContentUpdatesSnapshot) {
  struct Case {
    const char* values;
    std::int64_t versions;
  };
  const Case cases[] = {
      {R"({"title":"New"})", 0},
      {R"({"pinned":true})", 0},
      {R"({"content":"v0"})", 1},  // the same text still counts
      {R"({"content":null,"title":"x"})", 0},  // refused (NOT NULL): its snapshot goes with it
  };
  for (const auto& c : cases) {
    // The clock stands still in this loop, so a copy left from one case would be counted in the
    // next and would also hold back a new one. The update's result is dropped because the last
    // case is meant to fail.
    ASSERT_TRUE(db->run("DELETE FROM note_versions").ok());
    (void)bridge->DBUpdate("notes", c.values, R"({"filters":[{"column":"id","op":"eq","value":"n"}]})");
    EXPECT_EQ(versions("n"), c.versions) << c.values;
  }
}

// The five notes are written by one update at one moment, so a copy made for one must not start
// the quiet interval for the others. The filter names only the folder, so f4, which is marked
// deleted, is updated and copied too.
TEST_F(SnapshotTest, EachSelectedNoteIsCopiedSeparately) {
  ok(bridge->DBInsert("notes", R"([{"id":"f1","folder_id":"F","content":"a"},{"id":"f2","folder_id":"F","content":"b"},
    {"id":"f3","folder_id":"F","content":"c"},{"id":"f4","folder_id":"F","content":"d","is_deleted":1},
    {"id":"f5","folder_id":"F","content":"e"}])"));
  ok(bridge->DBUpdate("notes", R"({"content":"same"})", R"({"filters":[{"column":"folder_id","op":"eq","value":"F"}]})"));
  EXPECT_EQ(count("SELECT count(DISTINCT note_id) FROM note_versions"), 5);
  EXPECT_EQ(count("SELECT count(*) FROM note_versions WHERE note_id = 'f4' AND content = 'd'"), 1);
}

TEST_F(SnapshotTest, InvalidFilterWritesNothingAndFailsWithItsMessage) {
  auto result = bridge->DBUpdate("notes", R"({"content":"x"})", R"({"filters":[{"column":"bogus","op":"eq","value":1}]})");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "unknown column \"bogus\" in table \"notes\"");
  // The refused filter must leave no copy behind, although the values alone would call for one.
  EXPECT_EQ(count("SELECT count(*) FROM note_versions"), 0);
}

// The editor's save names the stamp its text started from; a note changed
// meanwhile (the clipper, another machine) keeps that change as a version even
// inside the quiet interval.
TEST_F(SnapshotTest, AWriteFromAnOlderStampKeepsTheTextStoredMeanwhile) {
  // Only a fragment, without the outer braces, so that each case can add its own option after it.
  const std::string byId = R"("filters":[{"column":"id","op":"eq","value":"n"}])";
  // The editor saves with a stamp of its own, as the page does; a copy of v0 is taken.
  ok(bridge->DBUpdate("notes", R"({"content":"mine","updated_at":"2026-03-10T12:00:00.250Z"})",
                      "{" + byId + "}"));
  // Each case below writes at 12:00:40, when the copy of v0 is 40 seconds old. The quiet interval
  // alone would therefore copy nothing, and a kept text must come from the case's option.
  clock.advance(seconds(20));
  // Then the clipper appends; the bridge stamps it.
  setContent("n", "mine\n\nclip");
  ASSERT_EQ(versions("n"), 1) << "inside the quiet interval";
  clock.advance(seconds(20));

  struct Case {
    const char* name;
    std::string options;
    const char* content;
    bool kept;
  };
  // The stored stamp is 12:00:20. Naming it means nothing was missed, while 12:00:00.250 or null
  // shows that the text changed since it was read. Null differs from leaving the option out, and
  // writing the same text loses nothing, so no copy is needed.
  const Case cases[] = {
      {"the stamp it read is stored", R"("expected_updated_at":"2026-03-10T12:00:20Z")", "mine 2",
       false},
      {"no stamp: the quiet interval alone", "", "mine 2", false},
      {"changed meanwhile", R"("expected_updated_at":"2026-03-10T12:00:00.250Z")", "mine 2", true},
      {"changed meanwhile, read before any update", R"("expected_updated_at":null)", "mine 2",
       true},
      {"changed meanwhile, but the same text is written",
       R"("expected_updated_at":"2026-03-10T12:00:00.250Z")", "mine\n\nclip", false},
      {"a restore", R"("keep_version":true)", "mine 2", true},
  };
  for (const auto& c : cases) {
    // The copy of v0 must stay, since it is what keeps the quiet interval running. Without it the
    // cases that expect no copy could get one.
    ASSERT_TRUE(db->run("DELETE FROM note_versions WHERE content <> 'v0'").ok());
    // Plain SQL puts back the text and stamp without passing through the bridge, so the reset
    // itself takes no copy.
    ASSERT_TRUE(db->run("UPDATE notes SET content = ?, updated_at = ? WHERE id = 'n'",
                        {"mine\n\nclip", "2026-03-10T12:00:20Z"})
                    .ok());
    const std::string options = "{" + byId + (c.options.empty() ? "" : "," + c.options) + "}";
    ok(bridge->DBUpdate("notes", Json{{"content", c.content}}.dump(), options));
    EXPECT_EQ(count("SELECT count(*) FROM note_versions WHERE note_id = 'n' AND content = ?",
                    {"mine\n\nclip"}),
              c.kept ? 1 : 0)
        << c.name;
    EXPECT_EQ(text("SELECT content FROM notes WHERE id = 'n'"), c.content)
        << c.name << ": the write lands";
  }
}

TEST_F(SnapshotTest, ARestoreKeepsTheTextItReplacesInsideTheQuietIntervalButNotTwice) {
  // Sends the title along with the content and sets keep_version, the option that asks for a copy
  // whatever the interval says.
  auto restore = [&](const std::string& id, const std::string& content) {
    ok(bridge->DBUpdate(
        "notes", Json{{"title", "T"}, {"content", content}}.dump(),
        R"({"filters":[{"column":"id","op":"eq","value":")" + id + R"("}],"keep_version":true})"));
  };
  setContent("n", "v1");  // keeps v0
  clock.advance(seconds(30));
  restore("n", "v0");
  EXPECT_EQ(count("SELECT count(*) FROM note_versions WHERE note_id = 'n' AND content = 'v1'"), 1)
      << "the text the restore replaced";
  EXPECT_EQ(text("SELECT content FROM notes WHERE id = 'n'"), "v0");

  // After this write the newest version and the note both hold "o", so the restore finds its text
  // already kept and the count stays at 1.
  setContent("other", "o");  // the same text: kept as the newest version
  clock.advance(seconds(30));
  restore("other", "o");
  EXPECT_EQ(versions("other"), 1) << "a text that is already the newest version is not kept twice";
}

// A null stamp is accepted elsewhere, but a number is not. The final check shows that the refused
// updates left the content alone.
TEST_F(SnapshotTest, KeepOptionsOfTheWrongTypeAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"keep_version":"yes"})",
       "parse options: field keep_version: expected boolean, got string"},
      {R"({"expected_updated_at":5})",
       "parse options: field expected_updated_at: expected string, got number"},
  };
  for (const auto& [options, message] : cases)
    EXPECT_EQ(err(bridge->DBUpdate("notes", R"({"content":"x"})", options)), message) << options;
  EXPECT_EQ(text("SELECT content FROM notes WHERE id = 'n'"), "v0");
}

}  // namespace
}  // namespace corvella
