/*
 * Drives the query bridge with JSON text and typed calls against a real database and checks the
 * rows, the error texts and what is left in the tables. Each test starts from the same three
 * notes, so expected ids, counts and times follow from that seed and from a clock that moves when
 * a test advances it. Where the bridge converts a value, tests often look at both ends: plain SQL
 * shows what is stored, a bridge call shows what the caller gets. Failure tests also count rows
 * afterwards, since a refused call must leave the tables as they were.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "core/data_dir.h"

namespace corvella {
namespace {

using testing::BridgeTest;

// A typed call's rows as the text operations would answer them.
Result<std::string> encoded(Result<Rows> rows) {
  // A failed call returns here with its own error, so typed cases can be checked against the same
  // error texts as text ones.
  CV_ASSIGN(value, std::move(rows));
  return encodeRows(value);
}

// Seeds three notes that differ in what filters and ordering look at. By position they run b, a,
// c; a is pinned and has no folder, b and c share f1, and b is soft-deleted. Changing a seed value
// changes the expected lists throughout the tests below.
class QueryBridgeTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    ok(bridge->DBInsert("notes", R"([
      {"id":"a","title":"Alpha","position":2,"pinned":true},
      {"id":"b","title":"Beta","position":1,"folder_id":"f1","is_deleted":1},
      {"id":"c","title":"Gamma","position":3,"folder_id":"f1"}])"));
  }
  // Keeps the order of the rows, so a comparison with a list of ids checks the sorting too.
  std::vector<std::string> ids(const Json& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r["id"]);
    return out;
  }
  std::vector<std::string> selectIds(const std::string& options) {
    return ids(ok(bridge->DBSelect("notes", options)));
  }
};

// Covers each operation's refusals: unknown tables, malformed JSON, bad filters and values SQLite
// won't take. Table names must match exactly, as "Notes" is refused.
TEST_F(QueryBridgeTest, ErrorTextsReachTheCallerAsWritten) {
  struct Case {
    const char* name;
    std::function<Result<std::string>(QueryBridge&)> call;
    std::string expected;  // whole text, or a prefix ending in ": "
  };
  // Unknown columns are treated by where they stand. In a filter or an order they are an error,
  // while in a row they are dropped and it fails when no valid one remains. {"nope":1} is refused
  // for that reason, although an insert fills in an id by itself. Expected texts that end in ": "
  // stand for messages whose tail comes from the JSON parser or the binding.
  const Case cases[] = {
      {"select unknown table", [](auto& b) { return b.DBSelect("notes_fts", ""); }, "unknown table: notes_fts"},
      {"insert sqlite_master", [](auto& b) { return b.DBInsert("sqlite_master", "{}"); }, "unknown table: sqlite_master"},
      {"upsert unknown", [](auto& b) { return b.DBUpsert("x; DROP TABLE notes", "{}"); }, "unknown table: x; DROP TABLE notes"},
      {"update unknown", [](auto& b) { return b.DBUpdate("users", "{}", ""); }, "unknown table: users"},
      {"delete unknown", [](auto& b) { return b.DBDelete("Notes", "{}"); }, "unknown table: Notes"},
      {"options not json", [](auto& b) { return b.DBSelect("notes", "{"); }, "parse options: "},
      {"options wrong shape", [](auto& b) { return b.DBSelect("notes", R"({"filters":"x"})"); }, "parse options: "},
      {"fractional limit", [](auto& b) { return b.DBSelect("notes", R"({"limit":2.5})"); }, "parse options: "},
      {"text limit", [](auto& b) { return b.DBSelect("notes", R"({"limit":"5"})"); }, "parse options: "},
      {"update bad options", [](auto& b) { return b.DBUpdate("notes", "{}", "[1]"); }, "parse options: "},
      {"delete bad options", [](auto& b) { return b.DBDelete("notes", "nope"); }, "parse options: "},
      {"values not json", [](auto& b) { return b.DBUpdate("notes", "{", ""); }, "parse values: "},
      {"values null", [](auto& b) { return b.DBUpdate("notes", "null", ""); }, "parse values: "},
      {"rows not json", [](auto& b) { return b.DBInsert("notes", "[{]"); }, "parse rows: "},
      {"rows with null element", [](auto& b) { return b.DBInsert("notes", "[{\"title\":\"x\"},null]"); }, "parse rows: "},
      {"rows a number", [](auto& b) { return b.DBInsert("notes", "7"); }, "parse rows: "},
      {"unknown filter column",
       [](auto& b) { return b.DBSelect("notes", R"({"filters":[{"column":"id = id OR 1","op":"eq","value":1}]})"); },
       "unknown column \"id = id OR 1\" in table \"notes\""},
      {"quoted column name",
       [](auto& b) { return b.DBDelete("notes", R"({"filters":[{"column":"a\"b\\c\n","op":"eq","value":1}]})"); },
       "unknown column \"a\\\"b\\\\c\\n\" in table \"notes\""},
      {"in without array",
       [](auto& b) { return b.DBSelect("notes", R"({"filters":[{"column":"id","op":"in","value":"a"}]})"); },
       "'in' filter for \"id\" needs an array"},
      {"unsupported op",
       [](auto& b) { return b.DBSelect("notes", R"({"filters":[{"column":"id","op":"like","value":"a"}]})"); },
       "unsupported filter op: like"},
      {"unknown order column",
       [](auto& b) { return b.DBSelect("notes", R"({"order":[{"column":"rowid"}]})"); },
       "unknown order column \"rowid\""},
      {"no valid columns", [](auto& b) { return b.DBInsert("notes", R"([{"nope":1}])"); },
       "no valid columns in row for table notes"},
      {"duplicate key", [](auto& b) { return b.DBInsert("notes", R"({"id":"a"})"); },
       "insert into notes: UNIQUE constraint failed: notes.id"},
      {"unbindable value", [](auto& b) { return b.DBInsert("notes", R"({"title":["x"]})"); }, "insert into notes: "},
      {"not null violated", [](auto& b) { return b.DBUpdate("notes", R"({"title":null})", ""); },
       "update notes: NOT NULL constraint failed: notes.title"},
      {"unbindable filter on delete",
       [](auto& b) { return b.DBDelete("notes", R"({"filters":[{"column":"id","op":"eq","value":{}}]})"); },
       "delete from notes: "},
      {"delete without filters", [](auto& b) { return b.DBDelete("notes", ""); },
       "refusing to delete from notes without filters"},
      {"delete with empty filters", [](auto& b) { return b.DBDelete("tasks", R"({"filters":[]})"); },
       "refusing to delete from tasks without filters"},
      {"typed row not an object", [](auto& b) { return encoded(b.insert("notes", Rows{Json(7)})); },
       "row 0: expected an object, got number"},
      {"typed unknown table", [](auto& b) { return encoded(b.select("sqlite_master")); },
       "unknown table: sqlite_master"},
      {"typed delete without filters",
       [](auto& b) -> Result<std::string> {
         // A removal yields no rows, so a success is turned into an empty list to fit the table's
         // call type; err() would then report it as unexpected.
         CV_TRY(b.remove("notes", {}));
         return std::string("[]");
       },
       "refusing to delete from notes without filters"},
  };
  for (const auto& c : cases) {
    std::string message = err(c.call(*bridge));
    // The message must be longer than the prefix, so an error that lost its detail fails the case.
    if (c.expected.ends_with(": "))
      EXPECT_TRUE(message.starts_with(c.expected) && message.size() > c.expected.size())
          << c.name << ": " << message;
    else
      EXPECT_EQ(message, c.expected) << c.name;
  }
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 3) << "no failed call changed anything";
}

// The host's own callers use the typed forms: they answer the rows the text
// operations encode, with nothing written out as text in between.
TEST_F(QueryBridgeTest, TypedCallsAnswerWhatTheTextOperationsEncode) {
  // Pairs a typed call with the text call that asks for the same thing.
  struct Case {
    const char* name;
    std::function<Result<Rows>(QueryBridge&)> typed;
    std::function<Result<std::string>(QueryBridge&)> text;
  };
  const Case cases[] = {
      {"select",
       [](auto& b) {
         // The trailing 0 is the limit and means no limit, just as leaving it out of the JSON
         // does.
         return b.select("notes", {{Filter{"folder_id", "eq", "f1"}}, {OrderSpec{"position", true}}, 0});
       },
       [](auto& b) {
         return b.DBSelect("notes", R"({"filters":[{"column":"folder_id","op":"eq","value":"f1"}],)"
                                    R"("order":[{"column":"position","ascending":true}]})");
       }},
      {"upsert",
       [](auto& b) { return b.upsert("folders", Rows{{{"id", "f9"}, {"name", "Nine"}}}); },
       [](auto& b) { return b.DBUpsert("folders", R"({"id":"f9","name":"Nine"})"); }},
      {"update",
       [](auto& b) { return b.update("notes", Values{{"pinned", true}}, {Filter{"id", "eq", "c"}}); },
       [](auto& b) {
         return b.DBUpdate("notes", R"({"pinned":true})",
                           R"({"filters":[{"column":"id","op":"eq","value":"c"}]})");
       }},
  };
  // Both forms run on the same database, typed first, so the upsert and the update are carried out
  // twice. The answers still match because the second run writes the same values and the clock
  // stands still between them.
  for (const auto& c : cases) {
    auto typed = encoded(c.typed(*bridge));
    auto text = c.text(*bridge);
    ASSERT_TRUE(typed.ok() && text.ok()) << c.name;
    EXPECT_EQ(*typed, *text) << c.name;
    // Two empty answers would be equal as well, so a case that matches no rows must not pass.
    EXPECT_NE(*typed, "[]") << c.name;
  }
  // remove() has no rows to compare, so its effect is read from the table: a and b go, c stays.
  ASSERT_TRUE(bridge->remove("notes", {Filter{"id", "in", Json::array({"a", "b"})}}).ok());
  EXPECT_EQ(selectIds(""), std::vector<std::string>{"c"});
}

// Checks the meaning of filters, the sort directions and the limit, using the seed's folders,
// flags and positions.
TEST_F(QueryBridgeTest, FiltersOrderAndLimitSelectRows) {
  struct Case {
    const char* options;
    std::vector<std::string> ids;
  };
  // Null follows two rules here. "eq" with null finds rows without a value, so folder_id gives a.
  // "neq" with "f1" finds nothing: b and c are in f1, and in SQL a comparison with a's NULL is not
  // true. In the two-column order a comes first because NULL sorts lowest, then c before b as
  // titles run downwards. Limits of 0, below zero or too large for a signed 64-bit integer all
  // mean no limit.
  const Case cases[] = {
      {"", {"a", "b", "c"}},  // soft-deleted rows included
      {R"({"order":[{"column":"position","ascending":true}]})", {"b", "a", "c"}},
      {R"({"order":[{"column":"position"}]})", {"c", "a", "b"}},  // descending by default
      {R"({"order":[{"column":"folder_id","ascending":true},{"column":"title","ascending":false}]})", {"a", "c", "b"}},
      {R"({"filters":[{"column":"folder_id","op":"eq","value":null}]})", {"a"}},
      {R"({"filters":[{"column":"folder_id","op":"is","value":null}]})", {"a"}},
      {R"({"filters":[{"column":"folder_id","op":"neq","value":null}]})", {}},
      {R"({"filters":[{"column":"folder_id","op":"neq","value":"f1"}]})", {}},
      {R"({"filters":[{"column":"pinned","op":"eq","value":true}]})", {"a"}},
      {R"({"filters":[{"column":"pinned","op":"eq","value":false}]})", {"b", "c"}},
      {R"({"filters":[{"column":"is_deleted","op":"eq","value":false},{"column":"folder_id","op":"eq","value":"f1"}]})", {"c"}},
      {R"({"filters":[{"column":"id","op":"in","value":["c","a","zz"]}],"order":[{"column":"id","ascending":true}]})", {"a", "c"}},
      {R"({"filters":[{"column":"id","op":"in","value":[]}]})", {}},
      {R"({"filters":[{"column":"position","op":"eq","value":2}]})", {"a"}},
      {R"({"order":[{"column":"position","ascending":true}],"limit":2})", {"b", "a"}},
      {R"({"order":[{"column":"position","ascending":true}],"limit":0})", {"b", "a", "c"}},
      {R"({"order":[{"column":"position","ascending":true}],"limit":-4})", {"b", "a", "c"}},
      {R"({"order":[{"column":"position","ascending":true}],"limit":18446744073709551615})", {"b", "a", "c"}},
      {R"({"unknown":1,"filters":null})", {"a", "b", "c"}},
      {"null", {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    auto got = selectIds(c.options);
    // SQL promises no row order without an ORDER BY, so those results are sorted by id before
    // comparing. The check looks for the word "order" in the options text.
    if (std::string(c.options).find("order") == std::string::npos) std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.ids) << c.options;
  }
  EXPECT_EQ(ok(bridge->DBSelect("tasks", "")).dump(), "[]") << "an empty result is [] not null";
}

// Which columns are booleans depends on the table as well as the name: is_deleted is one in tasks
// but an integer in notes.
TEST_F(QueryBridgeTest, BooleansConvertBothWays) {
  ok(bridge->DBInsert("tasks", R"([{"id":"t1","completed":true,"is_archived":false}])"));
  // Plain SQL can store what a JSON boolean would not, here a completed of 2.
  ASSERT_TRUE(db->run("INSERT INTO tasks (id, user_id, created_at, completed, is_deleted, is_archived) "
                      "VALUES ('t2', 'u', 'x', 2, 0, 0), ('t3', 'u', 'x', 0, 1, 0)").ok());
  // A JSON true is stored as the integer 1, which the reads turn back into a boolean.
  EXPECT_EQ(count("SELECT completed FROM tasks WHERE id = 't1'"), 1);
  auto tasks = ok(bridge->DBSelect("tasks", R"({"order":[{"column":"id","ascending":true}]})"));
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[0]["completed"], true);
  EXPECT_EQ(tasks[0]["is_archived"], false);
  EXPECT_EQ(tasks[1]["completed"], true) << "a stored 2 reads as true";
  EXPECT_EQ(tasks[2]["is_deleted"], true) << "tasks.is_deleted is a boolean column";

  auto note = ok(bridge->DBSelect("notes", R"({"filters":[{"column":"id","op":"eq","value":"b"}]})"))[0];
  EXPECT_EQ(note["pinned"], false);
  EXPECT_EQ(note["is_deleted"], 1) << "notes.is_deleted stays an integer";
  EXPECT_EQ(note["is_protected"], false);

  // Boolean columns are NOT NULL, so a null can only come from a read: it
  // reads as false. Text stored in one passes unchanged.
  auto nulls = queryRows(*db, "SELECT NULL AS pinned FROM notes LIMIT 1");
  // The size is checked before the first row is touched, as the query could have failed or found
  // no note.
  ASSERT_TRUE(nulls.ok() && nulls->size() == 1u);
  EXPECT_EQ((*nulls)[0]["pinned"], false);
  // The text 'yes' gets into the boolean column because SQLite's column types are affinities: text
  // that doesn't look like a number is kept as it is.
  ASSERT_TRUE(db->run("INSERT INTO kanban_columns (id, name, user_id, is_default) VALUES ('k1', 'x', 'u', 'yes')").ok());
  auto col = ok(bridge->DBSelect("kanban_columns", ""))[0];
  EXPECT_EQ(col["is_default"], "yes");
  EXPECT_TRUE(col["wip_limit"].is_null());
  // The test adds no profile; the row read here is already in a fresh database.
  auto rows = ok(bridge->DBSelect("profiles", ""));
  EXPECT_EQ(rows[0]["has_seen_onboarding"], false);
  EXPECT_EQ(rows[0]["theme_params"], nullptr);
}

// DBSelect writes its text straight from the rows; it must be the text the
// typed select's rows encode to, for every kind of value a cell can hold.
TEST_F(QueryBridgeTest, SelectTextIsWhatTheTypedRowsEncodeTo) {
  // One whole and one fractional position, since a whole REAL is written without its fraction and
  // both writers have to agree on that.
  ok(bridge->DBInsert("folders", R"([{"id":"f1","name":"Whole","position":3.0},{"id":"f2","name":"Half","position":2.5}])"));
  // The title mixes characters JSON must escape (quote, backslash, tab, newline, a control
  // character) with the bytes 0xff and 0xfe, which are not valid UTF-8. The content adds markup,
  // an entity and a two-byte character. The second row holds a blob in a text column.
  ASSERT_TRUE(db->run("INSERT INTO notes (id, title, content, user_id, created_at, pinned) VALUES "
                      "('odd', ?, ?, 'u', 'x', 0), ('blob', CAST('bytes' AS BLOB), '', 'u', 'y', 1)",
                      {std::string("quote \" back\\ tab\t nl\n bell\x07 bad\xff\xfe end"),
                       std::string("<p>caf\xc3\xa9 &amp; <b>bold</b></p>")}).ok());
  // The two forms of one request: options as a value and the same options as JSON text.
  struct Case {
    const char* table;
    QueryOptions typed;
    const char* text;
  };
  const Case cases[] = {
      {"notes", {}, ""},
      {"notes", {{}, {OrderSpec{"created_at", false}}, 0, {"title", "preview", "pinned", "id"}},
       R"({"order":[{"column":"created_at","ascending":false}],"columns":["title","preview","pinned","id"]})"},
      {"notes", {{Filter{"id", "eq", "none"}}, {}, 0}, R"({"filters":[{"column":"id","op":"eq","value":"none"}]})"},
      {"folders", {{}, {OrderSpec{"position", true}}, 1}, R"({"order":[{"column":"position","ascending":true}],"limit":1})"},
      {"folders", {}, ""},
  };
  // The comparison is on the encoded text, so the order of keys, number formatting and escaping
  // must agree, not just the values.
  for (const auto& c : cases) {
    auto typed = encoded(bridge->select(c.table, c.typed));
    auto text = bridge->DBSelect(c.table, c.text);
    ASSERT_TRUE(typed.ok() && text.ok()) << c.table << " " << c.text;
    EXPECT_EQ(*text, *typed) << c.table << " " << c.text;
  }
}

// Follows numbers and blobs into the tables and out again, where SQLite's column affinity may
// change their type on the way.
TEST_F(QueryBridgeTest, ValuesBindAndReadBackAsTheirKinds) {
  auto rows = ok(bridge->DBInsert("folders", R"([
    {"id":"f1","name":"Whole","position":3.0},
    {"id":"f2","name":"Half","position":2.5},
    {"id":"f3","name":42,"position":-0.1}])"));
  // Looking rows up by id keeps the checks free of the order in which the insert returns them.
  std::map<std::string, Json> byId;
  for (auto& r : rows) byId[r["id"]] = r;
  EXPECT_EQ(byId["f1"]["position"].dump(), "3") << "a whole REAL is written without its fraction";
  EXPECT_EQ(byId["f2"]["position"].dump(), "2.5");
  EXPECT_EQ(byId["f3"]["position"].dump(), "-0.1");
  EXPECT_EQ(byId["f3"]["name"], "42.0") << "numbers bind as doubles; a TEXT column stores their text";

  // Text affinity leaves a blob alone, so the title is stored as a blob and the bridge has to hand
  // it out as text.
  ASSERT_TRUE(db->run("INSERT INTO notes (id, title, user_id, created_at) VALUES ('blob', CAST('bytes' AS BLOB), 'u', 'x')").ok());
  auto blob = ok(bridge->DBSelect("notes", R"({"filters":[{"column":"id","op":"eq","value":"blob"}]})"));
  EXPECT_EQ(blob[0]["title"], "bytes");

  ok(bridge->DBInsert("kanban_columns", R"({"id":"k","name":"Doing","wip_limit":3})"));
  // The 3 is bound as a double and the column's affinity turns it into an integer. The filter
  // below binds its 3 the same way, and SQLite compares the two as numbers.
  EXPECT_EQ(text("SELECT typeof(wip_limit) FROM kanban_columns"), "integer");
  auto col = ok(bridge->DBSelect("kanban_columns", R"({"filters":[{"column":"wip_limit","op":"eq","value":3}]})"));
  ASSERT_EQ(col.size(), 1u);
  EXPECT_EQ(col[0]["wip_limit"].dump(), "3");
}

// Covers what an insert adds to a row, what it leaves alone and what it drops when the table lacks
// the column.
TEST_F(QueryBridgeTest, InsertFillsIdsOwnerAndTimesWhereTheTableHasThem) {
  // An empty id and a null user_id count as not given, so both are filled in.
  auto notes = ok(bridge->DBInsert("notes", R"({"title":"One","id":"","user_id":null})"));
  ASSERT_EQ(notes.size(), 1u) << "a single object gives an array of one";
  EXPECT_EQ(notes[0]["id"].get<std::string>().size(), 36u);
  EXPECT_EQ(notes[0]["user_id"], kLocalUserId);
  EXPECT_EQ(notes[0]["created_at"], "2026-03-10T12:00:00Z");
  EXPECT_EQ(notes[0]["updated_at"], nullptr);

  // The sent created_at is dropped because the table has no such column, while the repeat nobody
  // sent comes back filled.
  auto reminder = ok(bridge->DBInsert("reminders", R"({"text":"x","date":"2026-01-01","time":"09:00","created_at":"ignored"})"))[0];
  EXPECT_FALSE(reminder.contains("created_at")) << "reminders have no created_at";
  EXPECT_EQ(reminder["repeat"], "none");

  auto profile = ok(bridge->DBInsert("profiles", R"({"id":"p2","user_id":"dropped"})"))[0];
  EXPECT_FALSE(profile.contains("user_id"));

  // Values the caller does send are kept, even an owner other than the local user and a time in a
  // different format.
  auto kept = ok(bridge->DBInsert("tasks", R"({"id":"t","user_id":"someone","created_at":"2020-01-01T00:00:00.000Z"})"))[0];
  EXPECT_EQ(kept["user_id"], "someone");
  EXPECT_EQ(kept["created_at"], "2020-01-01T00:00:00.000Z");

  EXPECT_EQ(ok(bridge->DBInsert("notes", "[]")).dump(), "[]");
  // The second row overwrites the first under the same key, and the rows are read back after both
  // are written, hence one row with title "2".
  auto twice = ok(bridge->DBUpsert("notes", R"([{"id":"d","title":"1"},{"id":"d","title":"2"}])"));
  ASSERT_EQ(twice.size(), 1u) << "a key given twice reads back once";
  EXPECT_EQ(twice[0]["title"], "2");
}

// Each batch begins with a good row, n1, and fails later: on a taken key, on a row without a known
// column, or on an object that can't be bound. If rows were committed one by one, n1 would remain.
TEST_F(QueryBridgeTest, AFailingRowRollsBackTheWholeBatch) {
  for (const char* rows : {R"([{"id":"n1"},{"id":"a"}])", R"([{"id":"n1"},{"bogus":1}])",
                           R"([{"id":"n1"},{"id":"n2","title":{"x":1}}])"}) {
    EXPECT_FALSE(bridge->DBInsert("notes", rows).ok()) << rows;
    EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id IN ('n1', 'n2')"), 0) << rows;
  }
  // The connection is free again and no transaction was left open.
  ok(bridge->DBInsert("notes", R"({"id":"n1"})"));
  // The three seeded notes plus n1, whose id is still free after the failed batches.
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 4);
}

TEST_F(QueryBridgeTest, UpsertOverwritesOnlyTheSentColumns) {
  // Moves the clock off the time of the seeding, 12:00, so a created_at of 13:00 proves it was
  // written again.
  clock.advance(std::chrono::hours(1));
  auto row = ok(bridge->DBUpsert("notes", R"({"id":"a","title":"Renamed"})"))[0];
  EXPECT_EQ(row["title"], "Renamed");
  EXPECT_EQ(row["pinned"], true) << "columns not sent keep their values";
  EXPECT_EQ(row["created_at"], "2026-03-10T13:00:00Z") << "filled-in created_at overwrites";

  // The row sends no id, so it meets the stored settings through user_id. The count of 1 shows
  // that the row was overwritten rather than joined by a second one.
  ok(bridge->DBUpsert("user_settings", std::string(R"({"user_id":")") + kLocalUserId + R"(","sort_mode":"alpha"})"));
  EXPECT_EQ(count("SELECT count(*) FROM user_settings"), 1);
  EXPECT_EQ(text("SELECT sort_mode FROM user_settings"), "alpha");
  EXPECT_NE(text("SELECT id FROM user_settings"), kLocalUserId) << "a fresh id replaces the stored one";

  ok(bridge->DBUpsert("note_versions", R"({"id":"v1","note_id":"a","created_at":"t"})"));
  auto same = ok(bridge->DBUpsert("profiles", std::string(R"({"id":")") + kLocalUserId + R"("})"));
  EXPECT_EQ(same.size(), 1u) << "a row of only its key does nothing and still reads back";
}

TEST_F(QueryBridgeTest, UpdateStampsAndReturnsTheMatchingRows) {
  // Takes the clock from 12:00 to 12:05, the time the update must stamp.
  clock.advance(std::chrono::minutes(5));
  // The unknown "nope" is dropped and the rest of the update goes ahead.
  auto rows = ok(bridge->DBUpdate("notes", R"({"pinned":false,"nope":1})",
                                 R"({"filters":[{"column":"id","op":"eq","value":"a"}]})"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["pinned"], false);
  EXPECT_EQ(rows[0]["updated_at"], "2026-03-10T12:05:00Z");

  // The stamp is added when updated_at is not sent at all. This differs from an insert, where a
  // null user_id is filled in.
  rows = ok(bridge->DBUpdate("notes", R"({"updated_at":null,"title":"T"})",
                            R"({"filters":[{"column":"id","op":"eq","value":"a"}]})"));
  EXPECT_EQ(rows[0]["updated_at"], nullptr) << "an explicit null stays";

  // The rows returned are those that match the filter after the write. Notes b and c both move to
  // f2, so nothing matches f1 any more, although two rows changed.
  rows = ok(bridge->DBUpdate("notes", R"({"folder_id":"f2"})",
                            R"({"filters":[{"column":"folder_id","op":"eq","value":"f1"}]})"));
  EXPECT_EQ(rows.dump(), "[]") << "rows moved out of the filter are not returned";
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE folder_id = 'f2'"), 2);

  // With no known column to set, an update answers with no rows, where an insert would be refused.
  EXPECT_EQ(ok(bridge->DBUpdate("reminders", R"({"bogus":1})", "")).dump(), "[]");
  // An empty "in" list matches nothing. Were it treated as no filter, the update would reach every
  // note, which the count below rules out.
  EXPECT_EQ(ok(bridge->DBUpdate("notes", R"({"title":"x"})",
                               R"({"filters":[{"column":"id","op":"in","value":[]}]})")).dump(), "[]");
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE title = 'x'"), 0);

  // An update without filters is allowed and touches the whole table; a delete without them is
  // refused.
  rows = ok(bridge->DBUpdate("notes", R"({"position":7})", ""));
  EXPECT_EQ(rows.size(), 3u) << "no filters updates every row";
}

TEST_F(QueryBridgeTest, DeleteRemovesOnlyTheFilteredRows) {
  // An empty "in" list still counts as a filter, so the call is not refused as an empty filters
  // array is, but it matches no rows.
  EXPECT_EQ(ok(bridge->DBDelete("notes", R"({"filters":[{"column":"id","op":"in","value":[]}]})")).dump(), "[]");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 3);
  // Takes b and c. That b is already soft-deleted makes no difference, since the filter looks at
  // the folder alone.
  EXPECT_EQ(ok(bridge->DBDelete("notes", R"({"filters":[{"column":"folder_id","op":"eq","value":"f1"}]})")).dump(), "[]");
  EXPECT_EQ(selectIds(""), std::vector<std::string>{"a"});
  // Gamma was the title of c, so a match here would mean the search index kept a note that is
  // gone.
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'gamma'"), 0);
}

TEST_F(QueryBridgeTest, RawReadsConvertBooleansOfTheNamedTable) {
  // The table whose booleans are converted comes from the SQL text itself; the extra spaces and
  // the line break around its name must not hide it.
  auto rows = queryRows(*db, "SELECT id, pinned FROM   notes\nWHERE id = ?", {std::string("a")});
  ASSERT_TRUE(rows.ok()) << rows.error().message;
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0]["pinned"], true);
  auto raw = queryRows(*db, "SELECT 1 AS pinned");
  EXPECT_EQ((*raw)[0]["pinned"], 1) << "no FROM, no conversion";

  // Folder f1 holds b and c, and the extra condition removes b, which is soft-deleted. Booleans
  // are converted here too.
  auto in = queryRowsIn(*db, "notes", "folder_id", {"f1"}, "is_deleted = 0");
  ASSERT_TRUE(in.ok());
  ASSERT_EQ(in->size(), 1u);
  EXPECT_EQ((*in)[0]["id"], "c");
  EXPECT_EQ((*in)[0]["pinned"], false);
  EXPECT_TRUE(queryRowsIn(*db, "no_such_table", "id", {}, "")->empty()) << "no ids, no query";
  EXPECT_FALSE(queryRows(*db, "SELECT * FROM nowhere").ok());
}

// 100,000 levels (200 KB of text): far past the cap, and deep enough to
// overflow the stack of any code that walks the value level by level.
std::string nestedArray(std::size_t levels) {
  // For example, 2 levels give "[[]]", which is valid JSON, so a refusal can't be put down to a
  // syntax error.
  return std::string(levels, '[') + std::string(levels, ']');
}

// Puts the deep value in a row's field, in place of a row, in a filter, in an update and in a
// batch step. The start of each message names the part being parsed.
TEST_F(QueryBridgeTest, InputNestedTooDeepIsRefusedBeforeAnythingWalksIt) {
  const std::string deep = nestedArray(100000);
  // Counted before the calls, to be compared once they have failed.
  const auto stored = db->scalar("SELECT COUNT(*) FROM notes").value();
  struct Case {
    const char* name;
    std::function<Result<std::string>(QueryBridge&)> call;
    std::string expected;
  };
  const Case cases[] = {
      {"insert values", [&](auto& b) { return b.DBInsert("notes", R"({"title":)" + deep + "}"); },
       "parse rows: nested deeper than 512 levels"},
      {"upsert values", [&](auto& b) { return b.DBUpsert("notes", "[" + deep + "]"); },
       "parse rows: nested deeper than 512 levels"},
      {"select filter",
       [&](auto& b) {
         return b.DBSelect("notes",
                           R"({"filters":[{"column":"title","op":"eq","value":)" + deep + "}]}");
       },
       "parse options: nested deeper than 512 levels"},
      {"update values",
       [&](auto& b) { return b.DBUpdate("notes", R"({"title":)" + deep + "}", ""); },
       "parse values: nested deeper than 512 levels"},
      {"batch", [&](auto& b) { return b.DBBatch("[" + deep + "]"); },
       "parse steps: nested deeper than 512 levels"},
  };
  for (const auto& c : cases) EXPECT_EQ(err(c.call(*bridge)), c.expected) << c.name;
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM notes").value(), stored);
}

TEST_F(QueryBridgeTest, NestingWithinTheCapIsNotRefusedForItsDepth) {
  // Brackets inside text count for nothing; a value just inside the cap reaches the usual checks.
  const std::string brackets(100000, '[');
  // These brackets sit inside a JSON string, so the real depth is one object. A count of bare
  // characters would refuse it.
  ok(bridge->DBInsert("notes", R"({"title":")" + brackets + R"("})"));
  // The object is one level and the arrays are 511, which makes 512, the cap itself. The update
  // still fails, as an array can't be bound to a column, so the check is that the error is about
  // something other than depth.
  const std::string error =
      err(bridge->DBUpdate("notes", R"({"title":)" + nestedArray(511) + "}", ""));
  EXPECT_EQ(error.find("nested deeper"), std::string::npos) << error;
}

}  // namespace
}  // namespace corvella
