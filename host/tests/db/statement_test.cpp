/*
 * Runs SQL through the test database's connection and checks two sides of a statement: how its
 * failures come back, and what its column values hold once it is gone. Failures are gathered from
 * binding, stepping and one-shot runs into a single table of cases, each compared by text and
 * kind. Values are read while their statement lives, then inspected after it has been destroyed
 * and the connection has run something else.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "db/value.h"
#include "db_fixture.h"

namespace corvella {
namespace {

using StatementTest = testing::DbTest;

// Every failed bind and step comes back as an error; a broken table rule is
// told apart by its kind, whatever its text.
TEST_F(StatementTest, AFailedBindOrStepIsReportedWithItsKind) {
  // The key and the NOT NULL column give the cases below a rule each to break, and the row 'a' is
  // the key they collide with.
  ASSERT_TRUE(db->exec("CREATE TABLE t (id TEXT PRIMARY KEY, v TEXT NOT NULL)").ok());
  ASSERT_TRUE(db->run("INSERT INTO t VALUES ('a', 'x')").ok());
  // Folds the two places a statement can fail into one result: an error from preparing or binding
  // is returned first, otherwise the error of the first step. The row a successful step yields is
  // dropped.
  auto stepped = [](Result<Statement> stmt) -> Result<void> {
    if (!stmt) return stmt.error();
    CV_TRY(stmt->step());
    return {};
  };
  struct Case {
    const char* name;
    std::function<Result<void>()> run;
    const char* message;
    ErrorKind kind;
  };
  // The overflow case builds the smallest 64-bit integer by subtraction, as SQLite reads the
  // literal 9223372036854775808 as a float. Its absolute value is one more than the largest
  // integer, so abs() fails. That is an error of kind kOther, since no table rule is involved.
  const Case cases[] = {
      {"an argument past the last parameter", [&] { return stepped(db->query("SELECT ?", {std::int64_t(1), std::int64_t(2)})); },
       "column index out of range", ErrorKind::kOther},
      {"a blob past the last parameter",
       [&]() -> Result<void> {
         // The query has one parameter and it is bound here, so index 2 is the first one past the
         // end; parameters count from 1.
         CV_ASSIGN(stmt, db->query("SELECT ?", {std::int64_t(1)}));
         return stmt.bindBlob(2, "bytes");
       },
       "column index out of range", ErrorKind::kOther},
      {"a missing required value", [&] { return db->run("INSERT INTO t VALUES ('b', NULL)"); },
       "NOT NULL constraint failed: t.v", ErrorKind::kConstraint},
      {"a taken key", [&] { return db->run("INSERT INTO t VALUES ('a', 'y')"); },
       "UNIQUE constraint failed: t.id", ErrorKind::kConstraint},
      {"a taken key through a kept statement",
       [&] { return stepped(db->prepared("INSERT INTO t VALUES (?, ?)", {"a", "z"})); },
       "UNIQUE constraint failed: t.id", ErrorKind::kConstraint},
      {"an integer overflow",
       [&] { return stepped(db->query("SELECT abs(-9223372036854775807 - 1)")); },
       "integer overflow", ErrorKind::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto done = c.run();
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().message, c.message);
    EXPECT_EQ(done.error().kind, c.kind);
  }
  // The kept statement that failed was reset and runs again.
  {
    // The SQL text is the same as in the failing case, with a key that is free.
    auto again = db->prepared("INSERT INTO t VALUES (?, ?)", {"c", "z"});
    ASSERT_TRUE(again.ok()) << again.error().message;
    ASSERT_TRUE(again->step().ok());
  }
  // Rows 'a' and 'c': the failed inserts left nothing behind.
  EXPECT_EQ(count("SELECT count(*) FROM t"), 2);
}

TEST_F(StatementTest, ABlobIsBoundWholeAndItsCopyOutlivesTheStatement) {
  // The length is given because the bytes contain a NUL; built from the literal alone, the string
  // would end after 'a'.
  const std::string bytes("a\0b\xff", 4);
  std::vector<Value> values;
  {
    // Both uses of ?1 share one bound value, so typeof reports the type that value was bound with.
    auto stmt = db->query("SELECT ?1, typeof(?1), 42, 1.5, 'text', NULL");
    ASSERT_TRUE(stmt.ok());
    ASSERT_TRUE(stmt->bindBlob(1, bytes).ok());
    auto row = stmt->step();
    ASSERT_TRUE(row.ok() && *row);
    for (int i = 0; i < stmt->columnCount(); ++i) {
      auto value = stmt->columnValue(i);
      ASSERT_TRUE(value.ok()) << value.error().message;
      // The vector is declared outside this block, so the values stay when the statement is
      // destroyed at its end.
      values.push_back(std::move(*value));
    }
  }
  // The connection's buffers are used again meanwhile.
  ASSERT_TRUE(db->run("SELECT zeroblob(64), 'other text'").ok());
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[0].type(), ValueType::kBlob);
  EXPECT_EQ(values[0].blob(), bytes);
  EXPECT_EQ(values[1].text(), "blob");
  EXPECT_EQ(values[2].type(), ValueType::kInteger);
  EXPECT_EQ(values[2].integer(), 42);
  EXPECT_EQ(values[3].type(), ValueType::kFloat);
  EXPECT_EQ(values[3].real(), 1.5);
  EXPECT_EQ(values[4].type(), ValueType::kText);
  EXPECT_EQ(values[4].text(), "text");
  EXPECT_EQ(values[5].type(), ValueType::kNull);
  EXPECT_TRUE(values[5].isNull());
  // A NULL read from a column is null but present; a default-built Value is both null and absent.
  EXPECT_FALSE(values[5].absent());
  EXPECT_TRUE(Value().absent());
  EXPECT_TRUE(Value().isNull());
  // A copy stands alone.
  auto copy = values[4].copy();
  ASSERT_TRUE(copy.ok());
  // Destroys the value the copy was made from, so the checks below would fail if the two shared
  // their text.
  values.clear();
  EXPECT_EQ(copy->text(), "text");
  EXPECT_EQ(std::get<std::string>(copy->toSql()), "text");
}

}  // namespace
}  // namespace corvella
