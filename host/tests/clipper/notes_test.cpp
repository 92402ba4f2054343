/*
 * Drives the note routes over HTTP and checks, as each case needs, the answer, the row left in the
 * database and the events the shell received. Notes are put in place with insertNotes or made
 * through POST, then read back with storedContent, queryRows or listedTitles. shell.events keeps
 * growing between requests, so a loop that expects exactly one event clears it before sending. The
 * list tests also write through QueryBridge and a second SQLite connection, because the next GET
 * /notes has to show writes that did not arrive over HTTP.
 */
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "clipper_fixture.h"
#include "core/data_dir.h"
#include "dbapi/bridge.h"

namespace corvella::testing {
namespace {

using nlohmann::json;

// A missing, null or blank title becomes "Untitled"; any other is stored untrimmed, so " Trip
// <plan> " keeps both its spaces. Members outside the accepted ones are dropped: the last case
// sends pinned as true and the row still says false.
TEST_F(ClipperTest, CreatesANoteThroughTheBridge) {
  struct Case {
    const char* name;
    json body;
    std::string title;
  } cases[] = {
      {"blank title", {{"title", "   "}, {"content", "x"}}, "Untitled"},
      {"no title", {{"content", "x"}}, "Untitled"},
      {"null title", {{"title", nullptr}, {"content", "x"}}, "Untitled"},
      {"title kept as sent", {{"title", " Trip <plan> "}, {"content", "x"}}, " Trip <plan> "},
      {"other members ignored", {{"title", "T"}, {"content", "x"}, {"pinned", true}}, "T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.events.clear();
    auto response = send("POST", "/notes", c.body.dump());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 201);
    EXPECT_EQ(response->get_header_value("Content-Type"), "application/json");
    EXPECT_TRUE(hasCorsHeaders(*response));
    EXPECT_NE(response->body.back(), '\n');  // the bridge's text exactly

    // The answer is an array of inserted rows even for one note, so the new note is element 0.
    const json rows = json::parse(response->body);
    ASSERT_EQ(rows.size(), 1u);
    const json& row = rows[0];
    EXPECT_EQ(row["title"], c.title);
    EXPECT_EQ(row["content"], "x");
    EXPECT_EQ(row["pinned"], false);
    EXPECT_EQ(row["user_id"], kLocalUserId);
    // An exact time can be expected because the app runs on the fixture's clock, which this test
    // never advances.
    EXPECT_EQ(row["created_at"], "2026-03-10T12:00:00Z");
    EXPECT_EQ(row["id"].get<std::string>().size(), 36u);
    EXPECT_EQ(storedContent(row["id"]), "x");
    EXPECT_EQ(eventNames(), std::vector<std::string>{"notes-changed"});
    EXPECT_EQ(shell.events.front().payload, json({{"notes", {row["id"]}}})) << "names the note";
  }
}

TEST_F(ClipperTest, ReadsOneNoteWithMarkupEscaped) {
  const json stored = insertNotes({{{"id", "n1"}, {"title", "A & B"}, {"content", "<b>x</b>"}}});
  auto response = send("GET", "/notes/n1");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->body,
            "{\"content\":\"\\u003cb\\u003ex\\u003c/b\\u003e\",\"id\":\"n1\",\"title\":\"A \\u0026 B\"}\n");
  EXPECT_TRUE(eventNames().empty());
}

// An append that is present and not null beats content, and a blank line joins it to text already
// there. With "c" stored, content "a" and append "b" give "c\n\nb", and "a" is dropped. An empty
// append still counts as present, so "c" becomes "c\n\n".
TEST_F(ClipperTest, UpdatesContentWithAppendWinning) {
  struct Case {
    const char* name;
    std::string before;
    json body;
    std::string after;
  } cases[] = {
      {"append to text", "old", {{"append", "more"}}, "old\n\nmore"},
      {"append to nothing", "", {{"append", "more"}}, "more"},
      {"append wins over content", "c", {{"content", "a"}, {"append", "b"}}, "c\n\nb"},
      {"content replaces", "c", {{"content", "a"}}, "a"},
      {"empty append still appends", "c", {{"append", ""}}, "c\n\n"},
      {"null append is no append", "c", {{"content", "a"}, {"append", nullptr}}, "a"},
      {"empty content clears", "c", {{"content", ""}}, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = "u" + std::to_string(n++);
    insertNotes({{{"id", id}, {"title", "t"}, {"content", c.before}}});
    shell.events.clear();
    // Moved after the insert and before the request, so updated_at matches the clock only if the
    // PATCH itself stamped the row.
    clock.advance(std::chrono::hours(1));
    auto response = send("PATCH", "/notes/" + id, c.body.dump());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "{\"success\":true}\n");
    EXPECT_EQ(storedContent(id), c.after);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"notes-changed"});
    EXPECT_EQ(shell.events.front().payload, json({{"notes", {id}}}))
        << "names the note, so its editor hears";
    auto stamped = queryRows(*app.db(), "SELECT updated_at FROM notes WHERE id = ?", {id});
    ASSERT_TRUE(stamped.ok());
    EXPECT_EQ(stamped->front()["updated_at"], formatISO(clock.now()));
  }
}

// An append reads the old text and writes a longer one. If two requests read the same text, the
// later write would drop the earlier one's mark, so each mark must be found at the end. Their
// order is left open because the threads may finish in any order.
TEST_F(ClipperTest, ConcurrentAppendsAllLand) {
  insertNotes({{{"id", "shared"}, {"title", "t"}, {"content", "start"}}});
  // Below 11 writers no mark is the start of another; with more, a search for "w1" would also
  // match "w10".
  constexpr int kWriters = 8;
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([this, i] {
      auto response = send("PATCH", "/notes/shared", json{{"append", "w" + std::to_string(i)}}.dump());
      EXPECT_TRUE(response && response->status == 200);
    });
  for (auto& w : writers) w.join();
  const std::string content = storedContent("shared");
  for (int i = 0; i < kWriters; ++i)
    EXPECT_NE(content.find("\n\nw" + std::to_string(i)), std::string::npos) << content;
}

// Of 250 live notes the list returns 200: the five pinned ones, n245 to n249, then n0 to n194 by
// position. The remaining 50 fall off the end.
TEST_F(ClipperTest, ListsTwoHundredNotesPinnedFirstWithoutTheTrash) {
  json rows = json::array();
  for (int i = 0; i < 250; ++i) {
    // Pinned notes sit at the end by position, so only the pinned order can bring them first.
    const bool pinned = i >= 245;
    rows.push_back({{"id", "n" + std::to_string(i)}, {"title", "Note " + std::to_string(i)},
                    {"pinned", pinned}, {"position", i}});
  }
  // Pinned and at position -1, this note would come first if the trash were not filtered out.
  rows.push_back({{"id", "trashed"}, {"title", "Gone"}, {"pinned", true}, {"position", -1},
                  {"is_deleted", true}, {"deleted_at", "2026-03-09T12:00:00Z"}});
  insertNotes(rows);

  auto response = send("GET", "/notes");
  ASSERT_TRUE(response);
  ASSERT_EQ(response->status, 200);
  // nlohmann's objects sort their members by name, so the member order is checked on the raw body
  // further down.
  const json list = json::parse(response->body);
  ASSERT_EQ(list.size(), 200u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i]["id"], "n" + std::to_string(245 + i));
    EXPECT_EQ(list[i]["pinned"], true);
  }
  for (int i = 5; i < 200; ++i) {
    EXPECT_EQ(list[i]["id"], "n" + std::to_string(i - 5));
    EXPECT_EQ(list[i]["pinned"], false);
  }
  // Members in the order id, title, pinned.
  EXPECT_TRUE(response->body.starts_with("[{\"id\":\"n245\",\"title\":\"Note 245\",\"pinned\":true}"))
      << response->body.substr(0, 80);
  EXPECT_EQ(response->body.back(), '\n');
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const json& n) { return n["id"] == "trashed"; }), 0);
}

// The list answer is kept between requests; every kind of write shows in the next one.
TEST_F(ClipperTest, ListsWhatTheLastWriteLeft) {
  insertNotes({{{"id", "a"}, {"title", "First"}, {"position", 1}}});
  auto titles = [this] { return listedTitles(); };
  EXPECT_EQ(titles(), std::vector<std::string>{"First"});
  EXPECT_EQ(titles(), std::vector<std::string>{"First"}) << "asked again, nothing written";
  // Writes straight to the database layer, past the HTTP routes, so a kept answer that only
  // noticed POST and PATCH would go stale here.
  QueryBridge bridge(*app.db(), app.clock());
  const std::string byId = R"({"filters":[{"column":"id","op":"eq","value":"a"}]})";
  ASSERT_TRUE(bridge.DBUpdate("notes", R"({"title":"Renamed"})", byId).ok());
  EXPECT_EQ(titles(), std::vector<std::string>{"Renamed"});
  auto created = send("POST", "/notes", R"({"title":"Clipped","content":"x"})");
  ASSERT_TRUE(created && created->status == 201);
  EXPECT_EQ(titles().size(), 2u);
  ASSERT_TRUE(bridge.DBUpdate("notes", R"({"is_deleted":true})", byId).ok());
  EXPECT_EQ(titles(), std::vector<std::string>{"Clipped"});
  // Matched by title because the id generated for this note was not kept.
  ASSERT_TRUE(bridge.DBDelete("notes", R"({"filters":[{"column":"title","op":"eq","value":"Clipped"}]})").ok());
  EXPECT_TRUE(titles().empty());
}

TEST_F(ClipperTest, ListsWhatAnotherProcessWrote) {
  insertNotes({{{"id", "a"}, {"title", "First"}, {"position", 1}}});
  auto titles = [this] { return listedTitles(); };
  // This request fills the kept answer; without it the last check could pass even if outside
  // writes went unnoticed.
  EXPECT_EQ(titles(), std::vector<std::string>{"First"});
  // A connection of its own, as the command line has when it works on the file directly.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((config.dataDir() / "corvella.db").c_str(), &other), SQLITE_OK);
  // Waits up to 5 seconds for a lock held by the app's connection instead of failing at once with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(other, 5000);
  EXPECT_EQ(sqlite3_exec(other, "UPDATE notes SET title = 'Renamed elsewhere' WHERE id = 'a'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(titles(), std::vector<std::string>{"Renamed elsewhere"});
}

TEST_F(ClipperTest, ListsEqualPositionsNewestFirst) {
  // Neither row gives a position, so they tie and created_at decides. The older one goes in first,
  // so plain insertion order would fail the test.
  insertNotes({{{"id", "older"}, {"title", "a"}, {"created_at", "2026-03-01T00:00:00Z"}},
               {{"id", "newer"}, {"title", "b"}, {"created_at", "2026-03-02T00:00:00Z"}}});
  auto response = send("GET", "/notes");
  ASSERT_TRUE(response);
  const json list = json::parse(response->body);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["id"], "newer");
  EXPECT_EQ(list[1]["id"], "older");
}

TEST_F(ClipperTest, HidesNotesInTheTrash) {
  insertNotes({{{"id", "gone"}, {"title", "t"}, {"content", "old"}, {"is_deleted", true},
                {"deleted_at", "2026-03-09T12:00:00Z"}}});
  auto list = send("GET", "/notes");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->body, "[]\n");
  auto read = send("GET", "/notes/gone");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 404);
  auto append = send("PATCH", "/notes/gone", R"({"append":"more"})");
  ASSERT_TRUE(append);
  EXPECT_EQ(append->status, 404);
  // The 404 has to come before any write, so the text is unchanged and no event is raised.
  EXPECT_EQ(storedContent("gone"), "old");
  EXPECT_TRUE(eventNames().empty());
}

}  // namespace
}  // namespace corvella::testing
