#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "../db/db_fixture.h"
#include "core/data_dir.h"
#include "search/search.h"

namespace corvella {
namespace {

using nlohmann::json;

TEST(NoteQuery, AHashTermNamesATagWholeAndEveryOtherTermStaysAPrefixPhrase) {
  struct Case {
    const char* query;
    std::vector<std::string> terms;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {"work", {"\"work\"*"}, {}},
      {"#Work", {"tags : \"Work\""}, {"work"}},
      {"#work plan", {"tags : \"work\"", "\"plan\"*"}, {"work"}},
      {"#\"Reading list\" soon", {"tags : \"Reading list\"", "\"soon\"*"}, {"reading list"}},
      {"#\"  Reading list ", {"tags : \"Reading list\""}, {"reading list"}},  // unclosed
      {"#say\"hi\"", {"tags : \"say\"\"hi\"\"\""}, {"say\"hi\""}},
      {"#", {"\"#\"*"}, {}},
      {"#\"\" x", {"\"x\"*"}, {}},
      {"#\xc3\x89t\xc3\xa9", {"tags : \"\xc3\x89t\xc3\xa9\""}, {"\xc3\xa9t\xc3\xa9"}},
  };
  for (const Case& c : cases) {
    SearchQuery q = noteQuery(c.query);
    EXPECT_EQ(q.terms, c.terms) << c.query;
    EXPECT_EQ(q.tags, c.tags) << c.query;
  }
  // Tasks have no tags: there a hash is only part of a word, as before.
  EXPECT_EQ(matchExpression("#work"), "\"#work\"*");
}

class TagSearchTest : public testing::DbTest {
 protected:
  void note(const std::string& id, const std::string& title, const std::string& tags,
            int deleted = 0, const std::string& content = "") {
    ASSERT_TRUE(db->run("INSERT INTO notes (id, title, content, user_id, created_at, is_deleted, tags) "
                        "VALUES (?, ?, ?, ?, 'x', ?, ?)",
                        {id, title, content, std::string(kLocalUserId), std::int64_t{deleted}, tags})
                    .ok());
  }
  std::vector<std::string> found(const std::string& query) {
    std::vector<std::string> out;
    for (const auto& h : json::parse(SearchNotes(*db, query))) out.push_back(h["id"]);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(TagSearchTest, AWordOfATagFindsTheNoteAndAHashFindsExactlyThatTag) {
  note("work", "Standup", R"(["Work"])");
  note("work-lower", "Retro", R"(["planning", "work"])");
  note("work-stuff", "Desk", R"(["Work stuff"])");
  note("homework", "Maths", R"(["Homework"])");
  note("in-text", "Work to do", "[]", 0, "work work work");
  note("trashed", "Old", R"(["Work"])", 1);
  note("reading", "Books", R"(["Reading list"])");
  note("accents", "Summer", "[\"\xc3\x89t\xc3\xa9\"]");
  note("broken", "Odd", R"({"not": "an array"})");
  note("typed-with-hash", "Hash", R"(["#work"])");

  struct Case {
    const char* query;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      // A plain word finds a tag's words as it finds the title's and content's.
      {"homew", {"homework"}},
      {"readi", {"reading"}},
      {"list", {"reading"}},
      {"planning", {"work-lower"}},
      // A hash finds the whole name, in any case, and nothing else holding it.
      {"#work", {"work", "work-lower"}},
      {"#WORK", {"work", "work-lower"}},
      {"#wor", {}},
      {"#\"work stuff\"", {"work-stuff"}},
      {"#stuff", {}},
      {"#\"reading list\" book", {"reading"}},
      {"#\"reading list\" maths", {}},
      {"#work #planning", {"work-lower"}},
      {"#\xc3\xa9t\xc3\xa9", {"accents"}},
      {"#not", {}},
      {"##work", {"typed-with-hash"}},
  };
  for (const Case& c : cases) EXPECT_EQ(found(c.query), c.ids) << c.query;
}

// The exact comparison comes after the index's phrase match: the hits must
// not stop at the first page of phrase matches when most hold a longer name.
TEST_F(TagSearchTest, AHashFindsItsNotesAmongManyThatHoldTheWordInALongerName) {
  for (int i = 0; i < 60; ++i)
    note("long-" + std::to_string(i), "Work stuff " + std::to_string(i),
         R"(["Work stuff", "Work"])");
  for (int i = 0; i < 60; ++i)
    note("longer-" + std::to_string(i), "Other " + std::to_string(i), R"(["Work stuff"])");
  note("exact", "Plain", R"(["work"])");
  auto hits = found("#work");
  EXPECT_EQ(hits.size(), 30u) << "the first 30 of 61";
  EXPECT_EQ(std::count_if(hits.begin(), hits.end(),
                          [](const std::string& id) { return id.starts_with("longer-"); }),
            0);
  // Only the one note: it is found whatever its rank among the phrase matches.
  for (int i = 0; i < 60; ++i)
    ASSERT_TRUE(db->run("UPDATE notes SET tags = '[\"Work stuff\"]' WHERE id = ?",
                        {"long-" + std::to_string(i)})
                    .ok());
  EXPECT_EQ(found("#work"), std::vector<std::string>{"exact"});
}

}  // namespace
}  // namespace corvella
