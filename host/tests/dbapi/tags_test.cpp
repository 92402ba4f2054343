/*
 * Checks the rules for a note's tags on each way of writing them: insert, update and a batch with
 * an upsert. One table of names is run through both insert and update, so the two must agree on
 * what is stored and what is refused. Results are compared with the column as SQL reads it, not
 * just with the bridge's answer. The last test goes the other way and shows that reading does not
 * apply the rules.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"

namespace corvella {
namespace {

using testing::BridgeTest;

class TagsTest : public BridgeTest {
 protected:
  // Reads the column with plain SQL, so it shows the stored text itself, whatever the bridge would
  // answer.
  std::string storedTags(const std::string& id) {
    return text("SELECT tags FROM notes WHERE id = ?", {id});
  }
};

struct NameCase {
  const char* name;
  Json sent;           // the value of `tags` a writer sends
  std::string stored;  // what the note then holds, when it is not refused
  // Null means the names are accepted. Otherwise it is looked for anywhere in the message, so a
  // case may give only part of it.
  const char* error;   // the refusal, after the operation's context
};

// Names are compared once case is folded, trimmed of white space, counted in
// characters rather than bytes, and kept with the case they were typed in.
std::string eAcute(int times) {
  // Each pass adds one character of two bytes, so eAcute(50) is 50 characters in 100 bytes and
  // passes a limit of 50 that counts characters; a count of bytes would refuse it.
  std::string s;
  for (int i = 0; i < times; ++i) s += "\xc3\xa9";
  return s;
}

// A string in the second column is sent as text that holds JSON, while Json::array sends the array
// itself; both end up stored as compact text. For example, the loosely written list loses its
// blanks and line break and is stored as ["a","b"].
const NameCase kNameCases[] = {
    {"none", "[]", "[]", nullptr},
    {"one", R"(["Work"])", R"(["Work"])", nullptr},
    {"the array itself", Json::array({"Work", "home"}), R"(["Work","home"])", nullptr},
    {"written loosely", "[ \"a\" ,\n \"b\" ]", R"(["a","b"])", nullptr},
    {"blanks around a name", R"(["  Reading list "])", R"(["Reading list"])", nullptr},
    {"a no-break space around a name", "[\"\xc2\xa0Idea\xe2\x80\x83\"]", R"(["Idea"])", nullptr},
    {"50 characters", Json::array({std::string(50, 'x')}),
     "[\"" + std::string(50, 'x') + "\"]", nullptr},
    {"50 characters of two bytes each", Json::array({eAcute(50)}), "[\"" + eAcute(50) + "\"]",
     nullptr},
    {"51 characters of two bytes each", Json::array({eAcute(51)}), "",
     "is longer than 50 characters"},
    {"markup and quotes", R"(["<b>\"x\"</b>"])", R"(["<b>\"x\"</b>"])", nullptr},
    {"an empty name", R"(["Work", ""])", "", "tags: a tag name is empty"},
    {"a blank name", R"(["   "])", "", "tags: a tag name is empty"},
    {"51 characters", Json::array({std::string(51, 'x')}), "",
     "is longer than 50 characters"},
    {"a comma", R"(["red, green"])", "", "tags: \"red, green\" contains a comma"},
    {"the same name twice", R"(["Work", "Work"])", "",
     "tags: \"Work\" is the same tag as \"Work\""},
    {"the same name in other letters", R"(["Work", "wORK"])", "",
     "tags: \"wORK\" is the same tag as \"Work\""},
    {"the same name beyond ASCII", "[\"\xc3\x89t\xc3\xa9\", \"\xc3\xa9T\xc3\x89\"]", "",
     "is the same tag as"},
    {"the same once trimmed", R"(["Work", " work "])", "", "is the same tag as \"Work\""},
    {"not JSON", "[\"Work\"", "", "tags: expected a JSON array of tag names"},
    {"an object", R"({"name": "Work"})", "", "tags: expected a JSON array of tag names"},
    {"a bare name", "Work", "", "tags: expected a JSON array of tag names"},
    {"null", nullptr, "", "tags: expected a JSON array of tag names"},
    {"a number", 7, "", "tags: expected a JSON array of tag names"},
    {"a name that is a number", "[\"a\", 7]", "", "tags: every tag name must be text"},
    {"arrays inside", "[[\"a\"]]", "", "tags: expected a JSON array of tag names"},
};

TEST_F(TagsTest, EveryWriteOfTagsKeepsTheNameRules) {
  // This note takes the update half of each case. It must hold "Before" when a case starts,
  // because a refused update is recognised by that value still being there.
  ASSERT_TRUE(bridge->insert("notes", {Json{{"id", "kept"}, {"tags", R"(["Before"])"}}}).ok());
  int n = 0;
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.name);
    // Each case inserts under a new id, so rows left by accepted cases cannot collide with later
    // ones.
    const std::string id = "n" + std::to_string(n++);
    auto inserted = bridge->insert("notes", {Json{{"id", id}, {"title", c.name}, {"tags", c.sent}}});
    auto updated = bridge->update("notes", Values{{"tags", c.sent}}, {Filter{"id", "eq", "kept"}});
    if (c.error) {
      ASSERT_FALSE(inserted.ok());
      // rfind with position 0 can match only at the start, so this tests the prefix: the
      // operation's context comes first, then the column.
      EXPECT_EQ(inserted.error().message.rfind("insert into notes: tags: ", 0), 0u)
          << inserted.error().message;
      EXPECT_NE(inserted.error().message.find(c.error), std::string::npos)
          << inserted.error().message;
      ASSERT_FALSE(updated.ok());
      EXPECT_EQ(updated.error().message.rfind("update notes: tags: ", 0), 0u)
          << updated.error().message;
      // A refusal must leave nothing behind: no new row from the insert, and the old tags still in
      // place after the update.
      EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id = ?", {id}), 0);
      EXPECT_EQ(storedTags("kept"), R"(["Before"])");
      // The refused update changed nothing, so the reset at the end of the loop is not needed
      // here.
      continue;
    }
    ASSERT_TRUE(inserted.ok()) << inserted.error().message;
    ASSERT_TRUE(updated.ok()) << updated.error().message;
    const std::string& expected = c.stored;
    EXPECT_EQ(storedTags(id), expected);
    EXPECT_EQ(storedTags("kept"), expected);
    // The answer is the row as stored, tags as the text the UI parses.
    EXPECT_EQ((*inserted)[0]["tags"], expected);
    EXPECT_EQ((*updated)[0]["tags"], expected);
    // Puts "Before" back for the next case, which may be a refusal that compares against it.
    ASSERT_TRUE(bridge->update("notes", Values{{"tags", R"(["Before"])"}},
                               {Filter{"id", "eq", "kept"}})
                    .ok());
  }
}

TEST_F(TagsTest, TheTextOperationsAnswerTheRefusalAndANoteWithoutTagsHasNone) {
  // The row is sent without tags, and the answer already holds the empty list as text, not null.
  Json made = ok(bridge->DBInsert("notes", R"({"id": "a", "title": "No tags yet"})"));
  EXPECT_EQ(made[0]["tags"], "[]");
  EXPECT_EQ(err(bridge->DBUpdate("notes", R"({"tags": "[\"x,y\"]"})",
                                 R"({"filters": [{"column": "id", "op": "eq", "value": "a"}]})")),
            "update notes: tags: \"x,y\" contains a comma");
  // A batch stops at the refusal with nothing of it stored.
  EXPECT_EQ(err(bridge->DBBatch(R"([
      {"op": "insert", "table": "notes", "rows": {"id": "b", "tags": "[\"ok\"]"}},
      {"op": "upsert", "table": "notes", "rows": {"id": "a", "tags": "[\"A\", \"a\"]"}}])")),
            "insert into notes: tags: \"a\" is the same tag as \"A\"");
  // The first operation was valid by itself, so a missing row b shows that the batch is undone as
  // a whole.
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id = 'b'"), 0);
  EXPECT_EQ(storedTags("a"), "[]");
}

// A value put there by another program, or an older one, is read back as it
// is; the window shows no tags for it and repairs it on the next save.
TEST_F(TagsTest, AStoredValueThatBreaksTheRulesIsReadAsItIs) {
  // Plain SQL gets round the name rules, which the bridge would apply to this value.
  ASSERT_TRUE(db->run("INSERT INTO notes (id, user_id, created_at, tags) VALUES "
                      "('bad', 'u', 'x', '{not json')").ok());
  Json rows = ok(bridge->DBSelect("notes", R"({"columns": ["id", "tags"]})"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["tags"], "{not json");
  // An update that does not name tags leaves them unchecked, so a note with a broken value can
  // still be renamed.
  EXPECT_TRUE(bridge->update("notes", Values{{"title", "Renamed"}}, {Filter{"id", "eq", "bad"}}).ok());
  ASSERT_TRUE(bridge->update("notes", Values{{"tags", "[\"Fixed\"]"}}, {Filter{"id", "eq", "bad"}}).ok());
  EXPECT_EQ(storedTags("bad"), R"(["Fixed"])");
}

}  // namespace
}  // namespace corvella
