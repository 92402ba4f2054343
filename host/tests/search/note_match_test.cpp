#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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
       "\xc3\xa9t\xc3\xa9 one two a b ", true},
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
    // Only the note with a rare reference is left to the page, and only when its content decides.
    for (const auto& id : unsure) EXPECT_EQ(id, "entity") << query;
  }
  EXPECT_TRUE(set(match({"&"})["hits"]).count("entity")) << "the title decides without the content";
  EXPECT_TRUE(set(match({"cat"})["unsure"]).count("entity"));
}

// Tags as the list search reads them (searchTexts.test.ts): a word may be in
// a tag's name, and "#name" is exactly that tag, whatever the text says.
TEST_F(NoteMatchTest, ATagsNameIsSearchedAndAHashIsExactlyThatTag) {
  note("taxes", "Quarterly taxes", "forms due");
  note("reading", "Books", "three novels");
  note("mentions", "Notes on work", "#money is tight");
  ASSERT_TRUE(db->run("UPDATE notes SET tags = ? WHERE id = 'taxes'", {std::string(R"(["Money","Work Deadlines"])")}).ok());
  ASSERT_TRUE(db->run("UPDATE notes SET tags = ? WHERE id = 'reading'", {std::string(R"(["Reading list"])")}).ok());
  ASSERT_TRUE(db->run("UPDATE notes SET tags = ? WHERE id = 'mentions'", {std::string("not json")}).ok());
  struct Case {
    std::vector<std::string> words;
    std::set<std::string> hits;
  };
  const Case cases[] = {
      {{"money"}, {"taxes", "mentions"}},
      {{"#money"}, {"taxes"}},
      {{"#mon"}, {}},
      {{"deadlines"}, {"taxes"}},
      {{"#work"}, {}},
      {{"#work deadlines"}, {"taxes"}},
      {{"list", "novels"}, {"reading"}},
      {{"#reading list", "three"}, {"reading"}},
      {{"#money", "forms"}, {"taxes"}},
      {{"#money", "novels"}, {}},
  };
  for (const Case& c : cases) {
    const json answer = match(c.words);
    EXPECT_EQ(set(answer["hits"]), c.hits) << c.words.front();
    EXPECT_TRUE(answer["unsure"].empty()) << c.words.front();
  }
}

// Lower case beyond ASCII as the page makes it; where a web view might make it
// otherwise (capital sigma by its neighbours, scripts cased only lately, text
// that is not UTF-8), a word beyond ASCII that is not found is the page's.
TEST_F(NoteMatchTest, LowersBeyondAsciiAsThePageDoesOrLeavesItToThePage) {
  note("ascii", "Plain", "nothing special");
  note("latin", "", "\xc3\x89T\xc3\x89 STRA\xc3\x9f" "E");                       // ÉTÉ STRAßE
  note("cyrillic", "\xd0\x9c\xd0\x9e\xd0\xa1\xd0\x9a\xd0\x92\xd0\x90", "");   // МОСКВА
  note("greek", "", "\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91");                // ΣΟΦΙΑ: final or not, the page decides
  note("glagolitic", "", "\xe2\xb0\x80");                                      // a capital cased since Unicode 4.1 only
  note("broken", "", "caf\xc3");
  struct Case {
    std::string word;
    std::set<std::string> hits, unsure;
  };
  const Case cases[] = {
      {"\xc3\xa9t\xc3\xa9", {"latin"}, {"greek", "glagolitic", "broken"}},
      {"stra\xc3\x9f" "e", {"latin"}, {"greek", "glagolitic", "broken"}},
      {"\xd0\xbc\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0", {"cyrillic"}, {"greek", "glagolitic", "broken"}},
      {"\xce\xbf\xcf\x86\xce\xb9\xce\xb1", {"greek"}, {"glagolitic", "broken"}},  // "οφια" is found past the sigma
      {"nothing", {"ascii"}, {}},
      {"caf", {"broken"}, {}},
  };
  for (const Case& c : cases) {
    const json answer = match({c.word});
    EXPECT_EQ(set(answer["hits"]), c.hits) << c.word;
    EXPECT_EQ(set(answer["unsure"]), c.unsure) << c.word;
  }
  EXPECT_EQ(set(match({"\xc3\xa9t\xc3\xa9", "zzz"})["unsure"]), std::set<std::string>{}) << "a word no note holds decides";
}

}  // namespace
}  // namespace corvella
