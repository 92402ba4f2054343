/*
 * Posts notes with different tags members and checks that good tags are stored trimmed, while a
 * list that breaks a rule is refused whole with a message naming the reason.
 */
#include "clipper_fixture.h"

namespace corvella::testing {
namespace {

using nlohmann::json;

TEST_F(ClipperTest, ANewNoteTakesTagsThatKeepTheRulesAndRefusesOthersWithTheReason) {
  struct Case {
    const char* name;
    json body;
    int status;
    // Read by status: the stored tags for a 201, the error message for a 400.
    std::string tagsOrError;
  };
  const Case cases[] = {
      {"no tags", {{"title", "A"}}, 201, "[]"},
      {"null tags", {{"title", "A"}, {"tags", nullptr}}, 201, "[]"},
      {"tags", {{"title", "A"}, {"tags", {" Reading ", "web"}}}, 201, R"(["Reading","web"])"},
      {"the same twice",
       {{"title", "A"}, {"tags", {"Web", "web"}}},
       400,
       "tags: \"web\" is the same tag as \"Web\""},
      {"a comma", {{"title", "A"}, {"tags", {"a,b"}}}, 400, "tags: \"a,b\" contains a comma"},
      {"text, not an array",
       {{"title", "A"}, {"tags", "[\"web\"]"}},
       400,
       "tags: expected a JSON array of tag names"},
      {"a number in it",
       {{"title", "A"}, {"tags", {"web", 3}}},
       400,
       "tags: every tag name must be text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto response = send("POST", "/notes", c.body.dump());
    ASSERT_TRUE(response);
    ASSERT_EQ(response->status, c.status) << response->body;
    const json answer = json::parse(response->body);
    if (c.status == 201) {
      // The row carries its tags as text that holds a JSON array, so they are compared as a
      // string.
      EXPECT_EQ(answer[0]["tags"], c.tagsOrError);
    } else {
      EXPECT_EQ(answer["error"], c.tagsOrError);
    }
  }
  // Three cases answer 201 and four answer 400, so a count of 3 shows that refused notes leave no
  // row.
  EXPECT_EQ(*app.db()->scalar("SELECT count(*) FROM notes"), 3);
}

}  // namespace
}  // namespace corvella::testing
