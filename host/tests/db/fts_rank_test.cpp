#include <gtest/gtest.h>

#include <vector>

#include "db/fts_rank.h"
#include "db_fixture.h"

namespace corvella {
namespace {

class SampledRankTest : public testing::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // "apple" in most rows (its weight is the floor), "pear" in a few, rows of
    // different lengths and counts, a title hit.
    const char* contents[] = {"apple pear",  "apple apple apple", "apple and a long row of other words",
                              "pear pie",    "apple",             "plum apple pear apple",
                              "apple plum",  "nothing here",      "apples and plums"};
    int i = 0;
    for (const char* content : contents) {
      ASSERT_TRUE(db->run("INSERT INTO notes (id, title, content, user_id, created_at) "
                          "VALUES (?, ?, ?, 'u', 'x')",
                          {"n" + std::to_string(i), std::string(i == 7 ? "Pear" : "Fruit"),
                           std::string(content)})
                      .ok());
      ++i;
    }
  }

  // Each matching row's bm25() and the sampled rank given `args`, side by side.
  std::vector<std::pair<double, double>> scores(const std::string& match, const std::string& args) {
    std::vector<std::pair<double, double>> out;
    auto rows = db->query("SELECT bm25(notes_fts), " + std::string(kSampledBm25) + "(notes_fts, " +
                              args + ") FROM notes_fts WHERE notes_fts MATCH ?",
                          {match});
    EXPECT_TRUE(rows.ok()) << rows.error().message;
    if (!rows) return out;
    while (auto more = rows->step()) {
      if (!*more) break;
      out.emplace_back(rows->columnDouble(0), rows->columnDouble(1));
    }
    return out;
  }
};

TEST_F(SampledRankTest, CountsGivenExactlyScoreAsBm25Does) {
  const std::int64_t all = count("SELECT count(*) FROM notes");
  const auto hits = [&](const char* phrase) {
    return count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH ?", {std::string(phrase)});
  };
  const std::int64_t apple = hits("\"apple\"*"), pear = hits("\"pear\"*");
  ASSERT_GT(apple * 2, all);  // the floor weight is exercised
  ASSERT_LT(pear * 2, all);
  struct Case {
    const char* match;
    std::string args;
  };
  const Case cases[] = {
      {"\"apple\"*", std::to_string(apple) + ", 0"},
      {"\"pear\"*", std::to_string(pear) + ", 0"},
      {"\"apple\"* AND \"pear\"*", std::to_string(apple) + ", 0, " + std::to_string(pear) + ", 0"},
      // Seen in a sample: 2 of every `all` rows in twice as many rows is the same share.
      {"\"pear\"* AND \"apple\"*",
       std::to_string(2 * pear) + ", " + std::to_string(2 * all) + ", " + std::to_string(apple) + ", 0"},
  };
  for (const auto& c : cases) {
    const auto found = scores(c.match, c.args);
    EXPECT_FALSE(found.empty()) << c.match;
    for (const auto& [bm25, sampled] : found) EXPECT_EQ(bm25, sampled) << c.match << " " << c.args;
  }
}

TEST_F(SampledRankTest, AnEstimateMovesTheWeightAndAWrongArgumentCountFails) {
  // Told "pear" is in nearly every row, a pear-only row scores as low as its floor allows.
  const auto found = scores("\"pear\"*", "99, 100");
  ASSERT_FALSE(found.empty());
  for (const auto& [bm25, sampled] : found) EXPECT_GT(sampled, bm25);

  auto rows = db->query("SELECT " + std::string(kSampledBm25) +
                        "(notes_fts, 1) FROM notes_fts WHERE notes_fts MATCH 'apple'");
  ASSERT_TRUE(rows.ok());
  EXPECT_FALSE(rows->step().ok());
}

}  // namespace
}  // namespace corvella
