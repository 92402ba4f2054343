#include <gtest/gtest.h>

#include "bridge_fixture.h"

namespace corvella {
namespace {

using testing::BridgeTest;

class ColumnsTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    ok(bridge->DBInsert("notes", R"([
      {"id":"a","title":"Alpha","content":"<h1>One</h1><p>two &amp; three</p>","position":2,"pinned":true},
      {"id":"b","title":"Beta","content":"","position":1}])"));
  }
  // The member names of every row, sorted.
  static std::vector<std::vector<std::string>> keysOf(const Json& rows) {
    std::vector<std::vector<std::string>> out;
    for (const Json& row : rows) {
      std::vector<std::string> keys;
      for (auto& item : row.items()) keys.push_back(item.key());
      std::sort(keys.begin(), keys.end());
      out.push_back(keys);
    }
    return out;
  }
};

TEST_F(ColumnsTest, ASelectAnswersOnlyTheColumnsAskedFor) {
  struct Case {
    const char* options;
    Json expected;
  };
  const Case cases[] = {
      {R"({"columns":["id","title"],"order":[{"column":"position","ascending":true}]})",
       Json::parse(R"([{"id":"b","title":"Beta"},{"id":"a","title":"Alpha"}])")},
      // Boolean columns still read as true and false.
      {R"({"columns":["pinned"],"filters":[{"column":"id","op":"eq","value":"a"}]})",
       Json::parse(R"([{"pinned":true}])")},
      // The preview is worked out from the content; entities stay for the UI to decode.
      {R"({"columns":["id","preview"],"order":[{"column":"id","ascending":true}]})",
       Json::parse(R"([{"id":"a","preview":"One two &amp; three"},{"id":"b","preview":""}])")},
      // A name given twice is read once; the filter column need not be read.
      {R"({"columns":["title","title"],"filters":[{"column":"pinned","op":"eq","value":false}],"limit":5})",
       Json::parse(R"([{"title":"Beta"}])")},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(bridge->DBSelect("notes", c.options)), c.expected) << c.options;
}

TEST_F(ColumnsTest, UnknownColumnsAreRefusedBeforeAnySqlRuns) {
  struct Case {
    const char* table;
    const char* options;
    const char* expected;
  };
  const Case cases[] = {
      {"notes", R"({"columns":["id","rowid"]})", "unknown column \"rowid\" in table \"notes\""},
      {"notes", R"({"columns":["*"]})", "unknown column \"*\" in table \"notes\""},
      {"notes", R"({"columns":["id FROM notes; DROP TABLE notes; --"]})",
       "unknown column \"id FROM notes; DROP TABLE notes; --\" in table \"notes\""},
      {"notes", R"x({"columns":["count(*)"]})x", "unknown column \"count(*)\" in table \"notes\""},
      // Only notes derive a preview, and a derived column is never a filter or a sort key.
      {"folders", R"({"columns":["preview"]})", "unknown column \"preview\" in table \"folders\""},
      {"notes", R"({"filters":[{"column":"preview","op":"eq","value":""}]})",
       "unknown column \"preview\" in table \"notes\""},
      {"notes", R"({"order":[{"column":"preview"}]})", "unknown order column \"preview\""},
      {"notes", R"({"columns":[]})", "parse options: field columns: expected at least one column"},
      {"notes", R"({"columns":"id,title"})", "parse options: field columns: expected array, got string"},
      {"notes", R"({"columns":["id",1]})",
       "parse options: field columns: expected array of strings, got number"},
  };
  for (const auto& c : cases) EXPECT_EQ(err(bridge->DBSelect(c.table, c.options)), c.expected) << c.options;
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 2);
}

TEST_F(ColumnsTest, WritesKeepAnsweringWholeRows) {
  const std::vector<std::string> whole = {"content",    "created_at", "deleted_at",   "folder_id",
                                          "id",         "is_deleted", "is_protected", "password",
                                          "pinned",     "position",   "tags",         "title",
                                          "updated_at", "user_id"};
  // Updates and deletes read no columns option; a preview sent as a value is not stored.
  auto updated = ok(bridge->DBUpdate("notes", R"({"title":"A2","preview":"x"})",
                                     R"({"columns":["id"],"filters":[{"column":"id","op":"eq","value":"a"}]})"));
  EXPECT_EQ(keysOf(updated), std::vector<std::vector<std::string>>{whole});
  auto inserted = ok(bridge->DBInsert("notes", R"({"id":"c","title":"C","preview":"nope"})"));
  EXPECT_EQ(keysOf(inserted), std::vector<std::vector<std::string>>{whole});
  EXPECT_EQ(ok(bridge->DBSelect("notes", "")).size(), 3u);
}

}  // namespace
}  // namespace corvella
