#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "../db/db_fixture.h"
#include "core/data_dir.h"
#include "search/search.h"

namespace corvella {
namespace {

using nlohmann::json;

TEST(MatchExpression, EveryTermBecomesAQuotedPrefixPhrase) {
  struct Case {
    const char* query;
    const char* expression;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\n ", ""},
      {"\xe3\x80\x80\xc2\xa0", ""},  // ideographic and no-break spaces only
      {"mee", "\"mee\"*"},
      {"  mee   proj ", "\"mee\"* AND \"proj\"*"},
      {"say \"hi\"", "\"say\"* AND \"\"\"hi\"\"\"*"},
      {"a\xe2\x80\x83" "b", "\"a\"* AND \"b\"*"},  // em space separates
      {"well-known", "\"well-known\"*"},
  };
  for (const auto& c : cases) EXPECT_EQ(matchExpression(c.query), c.expression) << c.query;
}

class SearchTest : public testing::DbTest {
 protected:
  void note(const std::string& id, const std::string& title, const std::string& content, int deleted = 0) {
    ASSERT_TRUE(db->run("INSERT INTO notes (id, title, content, user_id, created_at, is_deleted) VALUES (?, ?, ?, ?, 'x', ?)",
                        {id, title, content, std::string(kLocalUserId), std::int64_t{deleted}}).ok());
  }
  void task(const std::string& id, const std::string& text, SqlValue description, int deleted = 0, int archived = 0) {
    ASSERT_TRUE(db->run("INSERT INTO tasks (id, text, description, user_id, created_at, is_deleted, is_archived) "
                        "VALUES (?, ?, ?, ?, 'x', ?, ?)",
                        {id, text, description, std::string(kLocalUserId), std::int64_t{deleted}, std::int64_t{archived}}).ok());
  }
  std::vector<std::string> ids(const std::string& hits) {
    std::vector<std::string> out;
    for (const auto& h : json::parse(hits)) out.push_back(h["id"]);
    return out;
  }
};

TEST_F(SearchTest, EveryTermMustMatchSomewhereInTheNote) {
  note("both", "Meeting", "Talk about the project plan");
  note("title-only", "Meeting", "nothing else");
  note("content-only", "Other", "project notes");
  note("trashed", "Meeting", "project", 1);
  EXPECT_EQ(ids(SearchNotes(*db, "mee proj")), std::vector<std::string>{"both"});
  EXPECT_EQ(ids(SearchNotes(*db, "MEE")).size(), 2u) << "letter case is ignored; the trash is never found";
  EXPECT_EQ(SearchNotes(*db, "   "), "[]");
  EXPECT_EQ(SearchNotes(*db, "zzz"), "[]");
}

TEST_F(SearchTest, HitsCarryTitleAndAMarkedSnippetOfTheContent) {
  note("n", "Groceries <b>", "buy milk and bread and eggs and butter and cheese and apples and pears and plums");
  auto hits = json::parse(SearchNotes(*db, "bread"));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["title"], "Groceries <b>");
  std::string snippet = hits[0]["snippet"];
  EXPECT_NE(snippet.find("<mark>bread</mark>"), std::string::npos) << snippet;
  EXPECT_NE(snippet.find("\xe2\x80\xa6"), std::string::npos) << "a cut is marked by an ellipsis: " << snippet;

  auto byTitle = json::parse(SearchNotes(*db, "grocer"));
  EXPECT_EQ(byTitle[0]["snippet"].get<std::string>().find("<mark>"), std::string::npos)
      << "a title match still takes its snippet from the content";
}

// Query syntax is never read as syntax: every term is a literal prefix
// phrase, and one the index cannot read finds nothing instead of failing.
TEST_F(SearchTest, QuerySyntaxIsTakenLiterally) {
  note("q", "He said \"hi\" there", "x");
  note("ops", "AND OR NOT", "col val NEAR");
  struct Case {
    const char* query;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"\"hi\"", {"q"}},  // a quote matches literally
      {"\"hi", {"q"}},
      {"say\"", {}},
      {"and", {"ops"}},
      {"OR NOT", {"ops"}},
      {"col:val", {"ops"}},
      {"^x", {"q"}},
      {"NEAR(col", {}},  // "near col" as consecutive tokens: not in that order
      {"val,near", {"ops"}},
      {"\"", {}},
      {"(", {}},
      {"*", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(SearchNotes(*db, c.query)), c.found) << c.query;
}

TEST_F(SearchTest, RankedByRelevanceAndLimited) {
  for (int i = 0; i < 40; ++i) note("n" + std::to_string(i), "filler", "apple orange banana kiwi mango");
  note("best", "apple apple", "apple apple apple");
  auto hits = ids(SearchNotes(*db, "apple"));
  EXPECT_EQ(hits.size(), 30u);
  EXPECT_EQ(hits.front(), "best");

  for (int i = 0; i < 20; ++i) task("t" + std::to_string(i), "write report", std::string("draft"));
  EXPECT_EQ(ids(SearchTasks(*db, "report")).size(), 15u);
}

// A broad query ranks only its newest matches, each scored as in the full
// ranking when its terms are rarer than the sample that weighs them.
TEST_F(SearchTest, ABroadQueryRanksItsNewestMatches) {
  note("old title hit", "apple pie", "apple");
  note("old strong", "pie", "apple apple apple apple apple apple");
  std::string filler = "apple";
  for (int i = 0; i < 20; ++i) note("n" + std::to_string(i), "filler", filler += " orange");
  note("trashed title hit", "apple", "apple", 1);

  // Keeps the ids of `ranked` that are in `candidates`, in ranked order.
  auto only = [](const std::vector<std::string>& ranked, std::set<std::string> candidates) {
    std::vector<std::string> out;
    for (const auto& id : ranked)
      if (candidates.contains(id)) out.push_back(id);
    return out;
  };
  struct Case {
    const char* query;
    std::size_t bound;
    bool bounded;
    std::set<std::string> candidates;  // every live match when not bounded
    std::size_t idfSample = 1000;
  };
  const std::set<std::string> newest = {"n11", "n12", "n13", "n14", "n15",
                                        "n16", "n17", "n18", "n19"};
  // clang-format off
  const Case cases[] = {
      {"apple", 100, false, {}},
      {"apple", 23, false, {}},  // 23 indexed matches (the trashed one too): at the bound
      // The ten newest matches: the trashed one and n11 to n19.
      {"apple", 10, true, newest},
      // Its weight estimated from its newest 5 matches: one term's weight scales
      // every score alike, so the order stays.
      {"apple", 10, true, newest, 5},
      {"apple pie", 1, true, {"old strong"}},
      {"apple pie", 1, true, {"old strong"}, 1},
      {"apple pie", 2, false, {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto full = ids(SearchNotes(*db, c.query));
    bool bounded = !c.bounded;
    const auto hits = ids(
        SearchNotes(*db, c.query, {.candidates = c.bound, .idfSample = c.idfSample}, &bounded));
    EXPECT_EQ(bounded, c.bounded) << c.query << " " << c.bound;
    EXPECT_EQ(hits, c.bounded ? only(full, c.candidates) : full) << c.query << " " << c.bound;
  }
  EXPECT_EQ(ids(SearchNotes(*db, "apple")).size(), 22u) << "the trash is never found";
}

TEST_F(SearchTest, TasksLeaveOutDeletedAndArchivedAndReportNullDescriptionsAsEmpty) {
  task("live", "Paint fence", nullptr);
  task("deleted", "Paint door", std::string("white"), 1, 0);
  task("archived", "Paint wall", std::string("blue"), 0, 1);
  task("described", "Buy", std::string("paint and brushes"));
  auto hits = json::parse(SearchTasks(*db, "paint"));
  std::vector<std::string> found;
  for (const auto& h : hits) found.push_back(h["id"]);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"described", "live"}));
  for (const auto& h : hits) {
    if (h["id"] == "live") {
      EXPECT_EQ(h["snippet"], "");
      EXPECT_EQ(h["title"], "Paint fence");
    } else {
      EXPECT_EQ(h["snippet"], "<mark>paint</mark> and brushes");
    }
  }
}

}  // namespace
}  // namespace corvella
