/*
 * Checks that DBBatch runs a list of steps as one transaction through the bridge. The answers come
 * back in step order, each shaped like that of the matching single operation. When a step fails,
 * the caller gets that error and the database keeps none of the batch. Both tests start from two
 * notes, one of which has a stored version.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "core/data_dir.h"

namespace corvella {
namespace {

using testing::BridgeTest;

class BatchTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    ok(bridge->DBInsert("notes", R"([{"id":"a","title":"Alpha"},{"id":"b","title":"Beta"}])"));
    // The version belongs to "b", the note that the batches delete.
    ok(bridge->DBInsert("note_versions", R"([{"id":"v1","note_id":"b","title":"Old"}])"));
  }
};

TEST_F(BatchTest, EachKindOfStepRunsInOrderAndAnswersAsItsSingleOperation) {
  // The steps build on each other: the update names "a" and "c" and returns two rows because the
  // insert before it has already stored "c".
  auto answers = ok(bridge->DBBatch(R"([
    {"op":"insert","table":"notes","rows":{"id":"c","title":"Gamma"}},
    {"op":"upsert","table":"notes","rows":[{"id":"a","title":"Alpha 2"}]},
    {"op":"update","table":"notes","values":{"pinned":true},
     "options":{"filters":[{"column":"id","op":"in","value":["a","c"]}]}},
    {"op":"delete","table":"note_versions","options":{"filters":[{"column":"note_id","op":"eq","value":"b"}]}},
    {"op":"delete","table":"notes","options":"{\"filters\":[{\"column\":\"id\",\"op\":\"eq\",\"value\":\"b\"}]}"}
  ])"));
  // Stops the test here if an answer is missing, as the lines below index into the list.
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0][0]["title"], "Gamma");
  EXPECT_EQ(answers[0][0]["user_id"], kLocalUserId) << "rows are prepared as DBInsert prepares them";
  EXPECT_EQ(answers[1][0]["title"], "Alpha 2");
  EXPECT_EQ(answers[2].size(), 2u);
  // The answer carries a JSON boolean, while the column itself holds 1, as the count below shows.
  EXPECT_EQ(answers[2][0]["pinned"], true);
  EXPECT_EQ(answers[3].dump(), "[]");
  EXPECT_EQ(answers[4].dump(), "[]") << "an argument given as text is read as the single operation's text";
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id = 'b'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM note_versions"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE pinned = 1"), 2);

  EXPECT_EQ(ok(bridge->DBBatch("[]")).dump(), "[]");
}

// Every batch starts with steps that store note "n" and delete note "b";
// whatever fails after them, the database is left as it was.
TEST_F(BatchTest, TheFirstFailureComesBackAndNothingIsStored) {
  // Ends with a comma so that the failing step can be appended to make a three-step array.
  const std::string first =
      R"({"op":"insert","table":"notes","rows":{"id":"n","title":"New"}},)"
      R"({"op":"delete","table":"notes","options":{"filters":[{"column":"id","op":"eq","value":"b"}]}},)";
  struct Case {
    const char* failing;  // the third step
    std::string error;
  };
  // An error from a running step reads as the single operation's would, while a bad shape is
  // reported with its step number, counted from 1. The NOT NULL case also shows that a step sees
  // earlier ones: its filter matches just the "n" inserted by the same batch.
  const Case cases[] = {
      {R"({"op":"insert","table":"notes","rows":{"id":"a"}})",
       "insert into notes: UNIQUE constraint failed: notes.id"},
      {R"({"op":"update","table":"notes","values":{"title":null},"options":{"filters":[{"column":"id","op":"eq","value":"n"}]}})",
       "update notes: NOT NULL constraint failed: notes.title"},
      {R"({"op":"delete","table":"notes"})", "refusing to delete from notes without filters"},
      {R"({"op":"upsert","table":"users","rows":{}})", "unknown table: users"},
      {R"({"op":"update","table":"notes","values":{"title":"T"},"options":{"filters":[{"column":"nope","op":"eq","value":1}]}})",
       "unknown column \"nope\" in table \"notes\""},
      // Bad shapes are refused before any step runs.
      {R"("insert")", "step 3: expected an object, got string"},
      {R"({"op":"select","table":"notes"})", R"(step 3: "op" must be "insert", "upsert", "update" or "delete")"},
      {R"({"table":"notes","rows":{}})", R"(step 3: "op" must be "insert", "upsert", "update" or "delete")"},
      {R"({"op":"insert","table":7,"rows":{}})", R"(step 3: "table" must be text)"},
      {R"({"op":"insert","table":"notes"})", R"(step 3: missing "rows")"},
      {R"({"op":"update","table":"notes","options":{}})", R"(step 3: missing "values")"},
  };
  for (const Case& c : cases) {
    std::string error = err(bridge->DBBatch("[" + first + c.failing + "]"));
    EXPECT_EQ(error, c.error) << c.failing;
    // "b" was deleted by the second step, so finding both notes proves the rollback. It also gives
    // the next case the same starting point.
    EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id IN ('a','b')"), 2) << c.failing;
    EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id = 'n'"), 0) << c.failing;
  }
  EXPECT_EQ(err(bridge->DBBatch(R"({"op":"insert"})")),
            "parse steps: expected an array of steps, got object");
  // The rest of this message comes from the JSON parser, so the prefix alone is compared.
  EXPECT_EQ(err(bridge->DBBatch("[{")).rfind("parse steps: ", 0), 0u);
  // The connection is free again: no transaction was left open.
  ok(bridge->DBInsert("notes", R"({"id":"n","title":"New"})"));
}

}  // namespace
}  // namespace corvella
