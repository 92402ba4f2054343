#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <set>

#include "../db/db_fixture.h"
#include "core/data_dir.h"
#include "search/note_match.h"
#include "search/visible_text.h"

namespace corvella {
namespace {

using nlohmann::json;

// Each text as the page's list search reads it (markupToText, then lower case),
// taken from the page itself.
TEST(VisibleText, ReadsMarkupAsTheListSearchDoes) {
  struct Case {
    const char* markup;
    const char* text;
    bool exact;
  };
  const Case cases[] = {
      {"milk and bread", "milk and bread", true},
      {"<b>Trip</b> plan", "trip plan", true},
      {"<p><span style=\"color: red\">pack bags</span></p>", "pack bags ", true},
      {"Tom &amp; Jerry", "tom & jerry", true},
      {"<h1>\xc3\x89t\xc3\xa9</h1><div>one<br>two</div><ul><li>a</li><li>b</li></ul>",
       "\xc3\x89t\xc3\xa9 one two a b ", true},  // letters beyond ASCII stay for the page to lower
      {"<a href=\"/dashboard?note=abc\">see other</a> <img src=\"/attachments/x.png\" alt=\"pic\">", "see other ",
       true},
      {"A &AMP; B", "a & b", true},
      {"x&#65;y &#0; &#x110000; &amp;lt; <a <br>> q<i>r</i>s \xc4\xb0stanbul \xe2\x84\xaa &#304; &#x212A;",
       "xay &#0; &#x110000; &lt;  qrs i\xcc\x87stanbul k i\xcc\x87 k", true},
      {"<pre>x</pre>y<BR/>z<hr", "xy z<hr", true},
      {"a < b and c", "a < b and c", true},
      {"cat&nbsp;mouse &lt;b&gt; &#x263A;", "cat\xc2\xa0mouse <b> \xe2\x98\xba", true},
      {"&eacute;t&eacute;", "&eacute;t&eacute;", false},  // the page hands rare names to the browser
      {"&#xD83D;", "\xef\xbf\xbd", true},
      {"", "", true},
  };
  VisibleText out;
  for (const Case& c : cases) {
    visibleText(c.markup, out);
    EXPECT_EQ(out.text, c.text) << c.markup;
    EXPECT_EQ(out.exact, c.exact) << c.markup;
  }
}

class NoteMatchTest : public testing::DbTest {
 protected:
  void note(const std::string& id, const std::string& title, const std::string& content, int deleted = 0) {
    ASSERT_TRUE(db->run("INSERT INTO notes (id, title, content, user_id, created_at, is_deleted) VALUES (?, ?, ?, ?, 'x', ?)",
                        {id, title, content, std::string(kLocalUserId), std::int64_t{deleted}}).ok());
  }
  json match(const std::vector<std::string>& words) {
    auto answer = MatchNotes(*db, words);
    EXPECT_TRUE(answer.ok()) << answer.error().message;
    return json::parse(answer.ok() ? *answer : "{}");
  }
};

std::set<std::string> set(const json& ids) { return {ids.begin(), ids.end()}; }

// The notes and queries of the list search's own table (searchTexts.test.ts),
// with the hits the page finds for them.
TEST_F(NoteMatchTest, FindsWhatThePageFinds) {
  note("plain", "Groceries", "milk and bread");
  note("styled", "<b>Trip</b> plan", "<p><span style=\"color: red\">pack bags</span></p>");
  note("entity", "Tom &amp; Jerry", "<p>cat&nbsp;mouse &lt;b&gt; &eacute;t&eacute; &#x263A;</p>");
  note("split", "Milk", "<p>fresh bread</p>");
  note("blocks", "", "<h1>\xc3\x89t\xc3\xa9</h1><div>one<br>two</div><ul><li>a</li><li>b</li></ul>");
  note("link", "Links", "<a href=\"/dashboard?note=abc\">see other</a> <img src=\"/attachments/x.png\" alt=\"pic\">");
  note("gone", "Milk", "milk", 1);
  struct Case {
    std::vector<std::string> words;
    std::set<std::string> hits;
  };
  const Case cases[] = {
      {{}, {"plain", "styled", "entity", "split", "blocks", "link"}},
      {{"milk"}, {"plain", "split"}},
      {{"milk", "bread"}, {"plain", "split"}},
      {{"trip", "plan"}, {"styled"}},
      {{"span"}, {}}, {{"color"}, {}}, {{"href"}, {}}, {{"dashboard"}, {}}, {{"attachments"}, {}},
      {{"pic"}, {}}, {{"amp"}, {}}, {{"nbsp"}, {}}, {{"eacute"}, {}}, {{"h1"}, {}}, {{"onetwo"}, {}},
      {{"&"}, {"entity"}},
      {{"&", "jerry"}, {"entity"}},
      {{"cat", "mouse"}, {"entity"}},
      {{"<b>"}, {"entity"}},
      {{"lt"}, {}},
      {{"\xc3\xa9t\xc3\xa9"}, {"entity", "blocks"}},
      {{"\xe2\x98\xba"}, {"entity"}},
      {{"one", "two"}, {"blocks"}},
      {{"a", "b"}, {"plain", "styled", "entity", "split", "blocks"}},
      {{"see", "other"}, {"link"}},
      {{"links", "other"}, {"link"}},
      {{"bread", "fresh", "milk"}, {"split"}},
  };
  for (const Case& c : cases) {
    const json answer = match(c.words);
    const std::set<std::string> hits = set(answer["hits"]), unsure = set(answer["unsure"]);
    const std::string query = c.words.empty() ? "" : c.words.front();
    for (const auto& id : hits) EXPECT_TRUE(c.hits.count(id)) << query << ": " << id << " is no hit";
    for (const auto& id : c.hits) EXPECT_TRUE(hits.count(id) || unsure.count(id)) << query << ": " << id << " missed";
    // Left to the page: the note with a rare reference, and for a word beyond
    // ASCII the note whose text has capitals beyond ASCII.
    const bool beyondAscii = std::any_of(query.begin(), query.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    for (const auto& id : unsure) EXPECT_TRUE(id == "entity" || (beyondAscii && id == "blocks")) << query << ": " << id;
  }
  EXPECT_TRUE(set(match({"&"})["hits"]).count("entity")) << "the title decides without the content";
  EXPECT_TRUE(set(match({"cat"})["unsure"]).count("entity"));
}

TEST_F(NoteMatchTest, LeavesWordsBeyondAsciiToThePageOnlyWhereTheTextHasSuch) {
  note("ascii", "Plain", "nothing special");
  note("upper", "", "\xc3\x89T\xc3\x89");  // "ÉTÉ": its lower case is the page's to work out
  note("lower", "", "\xc3\xa9t\xc3\xa9");
  const json answer = match({"\xc3\xa9t\xc3\xa9"});
  EXPECT_EQ(set(answer["hits"]), std::set<std::string>{"lower"});
  EXPECT_EQ(set(answer["unsure"]), std::set<std::string>{"upper"});
  EXPECT_EQ(set(match({"\xc3\xa9t\xc3\xa9", "zzz"})["unsure"]), std::set<std::string>{})
      << "a word no note holds decides";
}

}  // namespace
}  // namespace corvella
