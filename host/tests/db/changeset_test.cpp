/*
 * Records changes on one SQLite database and replays them on a second one with the same tables.
 * record() turns SQL run on `here` into changeset bytes; walk() reads such bytes back through the
 * iterator, and applyChangeset() writes them to `there`, asking handlers what to do on conflicts.
 * rows() then gives the resulting table as one string to compare.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/changeset_apply.h"
#include "db/changeset_iterator.h"
#include "db/session.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

constexpr const char* kItems =
    "CREATE TABLE items (id TEXT PRIMARY KEY, title TEXT, n INTEGER, data BLOB);"
    "CREATE TABLE other (id TEXT PRIMARY KEY);";
// `other` is left out on purpose: a test writes to it and expects no trace in the changeset.
constexpr const char* kRecorded[] = {"items"};

// One change as the iterator gave it, its values copied out.
struct Seen {
  // Holds SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE. `before` stays empty for an insert and
  // `after` for a delete.
  int op = 0;
  std::vector<unsigned char> primaryKey;
  std::vector<Value> before, after;
};

// Two real database files with the same tables: changes recorded on one are applied to the other.
class ChangesetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    here = openFile("here.db");
    there = openFile("there.db");
  }
  // Uses EXPECT and a null return because the ASSERT macros need a function that returns void.
  std::unique_ptr<Database> openFile(const char* name) {
    auto db = Database::open(config.root() / name);
    EXPECT_TRUE(db.ok()) << db.error().message;
    if (!db) return nullptr;
    EXPECT_TRUE((*db)->exec(kItems).ok());
    return std::move(*db);
  }
  // A failed ASSERT here leaves only run(), not the test that called it.
  static void run(Database& db, const std::string& sql) {
    auto ran = db.exec(sql);
    ASSERT_TRUE(ran.ok()) << sql << ": " << ran.error().message;
  }
  // Records what `sql` does to items on `here`.
  std::string record(const std::string& sql) {
    // The session has to exist before the SQL runs, since it records only what happens after it is
    // attached.
    auto session = Session::create(*here, kRecorded);
    EXPECT_TRUE(session.ok()) << session.error().message;
    if (!session) return "";
    EXPECT_TRUE(session->empty());
    run(*here, sql);
    auto bytes = session->changeset();
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes ? *bytes : "";
  }
  // Every change of the changeset by its row's id; the bytes and the iterator go before it answers.
  static std::map<std::string, Seen> walk(std::string bytes) {
    std::map<std::string, Seen> seen;
    {
      auto iter = ChangesetIterator::start(bytes);
      EXPECT_TRUE(iter.ok()) << iter.error().message;
      if (!iter) return seen;
      while (true) {
        auto more = iter->next();
        EXPECT_TRUE(more.ok()) << more.error().message;
        if (!more || !*more) break;
        Change change = iter->change();
        auto op = change.op();
        auto key = change.primaryKey();
        EXPECT_TRUE(op.ok() && key.ok());
        EXPECT_EQ(op->table, "items");
        EXPECT_EQ(op->columns, 4);
        Seen s{op->op, *key, {}, {}};
        // An insert has no old row and a delete has no new one, so each is asked for only where
        // the operation has it.
        if (op->op != SQLITE_INSERT) s.before = std::move(*change.oldRow());
        if (op->op != SQLITE_DELETE) s.after = std::move(*change.newRow());
        // For an update the id is read from the old row, because the new row leaves unchanged
        // columns absent, the key among them.
        std::string id = (op->op == SQLITE_INSERT ? s.after : s.before)[0].text();
        seen.emplace(id, std::move(s));
      }
    }
    bytes.assign(bytes.size(), '\xee');  // what the values pointed into, were they not copies
    return seen;
  }
  // Gives the rows in id order as "id=title/n ", for example "b=Theirs/2 ", so one comparison
  // covers the whole table, including rows that should not be there.
  std::string rows(Database& db) {
    auto stmt = db.query("SELECT id, title, n FROM items ORDER BY id");
    EXPECT_TRUE(stmt.ok());
    std::string out;
    while (stmt) {
      auto row = stmt->step();
      if (!row || !*row) break;
      out += std::string(stmt->columnText(0)) + "=" + std::string(stmt->columnText(1)) + "/" +
             std::to_string(stmt->columnInt(2)) + " ";
    }
    return out;
  }

  // Declared before the databases, so they are destroyed first and close their files while the
  // folder object still exists.
  testing::TempConfig config;
  std::unique_ptr<Database> here, there;
};

TEST_F(ChangesetTest, ASessionRecordsItsTablesAndTheIteratorWalksEachChange) {
  // These rows go in before the session starts. Were 'gone' both inserted and deleted inside it,
  // the two would cancel out and leave no delete to see.
  run(*here, "INSERT INTO items VALUES ('old', 'Before', 7, x'01'), ('gone', 'Bye', 1, NULL)");
  std::string bytes = record(
      "INSERT INTO items VALUES ('new', 'Fresh', 3, x'00ff');"
      "UPDATE items SET title = 'After' WHERE id = 'old';"
      "DELETE FROM items WHERE id = 'gone';"
      "INSERT INTO other VALUES ('not recorded');");
  auto seen = walk(std::move(bytes));
  ASSERT_EQ(seen.size(), 3u);
  // One flag per column: id, the first of the four, is the primary key.
  const std::vector<unsigned char> key = {1, 0, 0, 0};

  const Seen& inserted = seen["new"];
  EXPECT_EQ(inserted.op, SQLITE_INSERT);
  EXPECT_EQ(inserted.primaryKey, key);
  ASSERT_EQ(inserted.after.size(), 4u);
  EXPECT_EQ(inserted.after[1].text(), "Fresh");
  EXPECT_EQ(inserted.after[2].integer(), 3);
  // The explicit length is needed because the blob begins with a NUL byte.
  EXPECT_EQ(inserted.after[3].blob(), std::string("\0\xff", 2));

  // An update carries its key and what changed; the rest is absent.
  const Seen& updated = seen["old"];
  EXPECT_EQ(updated.op, SQLITE_UPDATE);
  ASSERT_EQ(updated.before.size(), 4u);
  EXPECT_EQ(updated.before[1].text(), "Before");
  EXPECT_EQ(updated.after[1].text(), "After");
  EXPECT_TRUE(updated.before[2].absent());
  EXPECT_TRUE(updated.after[2].absent());
  EXPECT_TRUE(updated.after[0].absent());

  const Seen& deleted = seen["gone"];
  EXPECT_EQ(deleted.op, SQLITE_DELETE);
  ASSERT_EQ(deleted.before.size(), 4u);
  EXPECT_EQ(deleted.before[1].text(), "Bye");
  // The stored NULL is a value of its own, unlike the absent columns of an update.
  EXPECT_EQ(deleted.before[3].type(), ValueType::kNull);
}

TEST_F(ChangesetTest, WritesWhileTheSessionIsOffAreNotRecorded) {
  auto session = Session::create(*here, kRecorded);
  ASSERT_TRUE(session.ok()) << session.error().message;
  session->setEnabled(false);
  run(*here, "INSERT INTO items (id) VALUES ('unseen')");
  // The session has missed the insert, and turning it on again does not bring that row back: the
  // changeset below holds just 'seen'.
  EXPECT_TRUE(session->empty());
  session->setEnabled(true);
  run(*here, "INSERT INTO items (id) VALUES ('seen')");
  EXPECT_FALSE(session->empty());
  auto bytes = session->changeset();
  ASSERT_TRUE(bytes.ok());
  auto seen = walk(*bytes);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.begin()->first, "seen");
}

TEST_F(ChangesetTest, BytesThatAreNotAChangesetFailAsDamaged) {
  std::string real = record("INSERT INTO items VALUES ('a', 'Some title', 1, NULL)");
  // Makes sure that size() - 3 below cannot wrap around.
  ASSERT_GT(real.size(), 8u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The length given for the second text keeps its embedded NUL, which would otherwise end the
  // string.
  const Case cases[] = {
      {"a changeset cut short", real.substr(0, real.size() - 3)},
      {"an unknown change", std::string("T\x01\x01items\0\x42\0", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto iter = ChangesetIterator::start(c.bytes);
    // start() accepts these bytes; the damage comes out when next() reads the changes.
    ASSERT_TRUE(iter.ok());
    // Starts as true so that the loop is entered. It ends on false or on an error, and the ASSERT
    // after it tells the two apart.
    Result<bool> more = true;
    while (more && *more) more = iter->next();
    ASSERT_FALSE(more.ok());
    EXPECT_EQ(more.error().kind, ErrorKind::kDamaged) << more.error().message;

    auto applied = applyChangeset(*there, c.bytes, {});
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error().kind, ErrorKind::kDamaged) << applied.error().message;
  }
  EXPECT_EQ(rows(*there), "");
}

TEST_F(ChangesetTest, ConflictsReachTheHandlerWithTheRowsOnBothSides) {
  // 'edited' holds Base/1 here but Theirs/2 there, which makes a data conflict. 'gone' exists only
  // here, so its delete finds no row, and 'new' is already taken there, so its insert collides.
  // 'kept' is not in the changeset and must come through unchanged.
  run(*here, "INSERT INTO items VALUES ('edited', 'Base', 1, NULL), ('gone', 'Bye', 1, NULL)");
  run(*there,
      "INSERT INTO items VALUES ('edited', 'Theirs', 2, NULL), ('new', 'Taken', 9, NULL),"
      "('kept', 'Kept', 5, NULL)");
  std::string bytes = record(
      "UPDATE items SET title = 'Mine', n = 3 WHERE id = 'edited';"
      "DELETE FROM items WHERE id = 'gone';"
      "INSERT INTO items VALUES ('new', 'Fresh', 4, NULL);");
  std::map<std::string, ConflictKind> kinds;
  std::string conflictingTitle;
  ChangesetHandlers handlers{
      [](std::string_view table) { return table == "items"; },
      [&](ConflictKind kind, const Change& change) -> Result<ConflictAnswer> {
        CV_ASSIGN(op, change.op());
        CV_ASSIGN(row, op.op == SQLITE_DELETE ? change.oldRow() : change.newRow());
        // The key is absent from an update's new row, so the id comes from the old one.
        std::string id = op.op == SQLITE_UPDATE ? change.oldRow()->at(0).text() : row[0].text();
        kinds[id] = kind;
        // There is no local row to fetch in this case, and SQLite accepts a replace answer only
        // for data and key conflicts.
        if (kind == ConflictKind::kNotFound) return ConflictAnswer::kOmit;
        CV_ASSIGN(local, change.conflictingRow());
        if (id == "edited") conflictingTitle = local[1].text();
        return ConflictAnswer::kReplace;
      }};
  // The apply runs inside the caller's transaction here; the next test calls it without one.
  auto tx = there->begin();
  ASSERT_TRUE(tx.ok());
  auto applied = applyChangeset(*there, bytes, handlers);
  ASSERT_TRUE(applied.ok()) << applied.error().message;
  ASSERT_TRUE(tx->commit().ok());

  std::map<std::string, ConflictKind> expected = {{"edited", ConflictKind::kData},
                                                  {"gone", ConflictKind::kNotFound},
                                                  {"new", ConflictKind::kConflict}};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(conflictingTitle, "Theirs");
  EXPECT_EQ(rows(*there), "edited=Mine/3 kept=Kept/5 new=Fresh/4 ");
}

TEST_F(ChangesetTest, AHandlerThatFailsStopsTheApplyWithNothingTaken) {
  // Only 'b' collides, yet 'a' and 'c' must not remain either once the handler has failed.
  run(*there, "INSERT INTO items VALUES ('b', 'Theirs', 2, NULL)");
  std::string bytes =
      record("INSERT INTO items VALUES ('a', 'A', 1, NULL), ('b', 'B', 1, NULL), ('c', 'C', 1, NULL)");
  ChangesetHandlers handlers{
      {}, [](ConflictKind, const Change&) -> Result<ConflictAnswer> {
        return Error{"read the stamps: disk I/O error"};
      }};
  auto applied = applyChangeset(*there, bytes, handlers);
  ASSERT_FALSE(applied.ok());
  // The handler's own message has to reach the caller unchanged.
  EXPECT_EQ(applied.error().message, "read the stamps: disk I/O error");
  EXPECT_EQ(rows(*there), "b=Theirs/2 ");

  // A table the filter leaves out is not touched at all.
  ChangesetHandlers none{[](std::string_view) { return false; }, {}};
  // With the table refused by the filter, the collision on 'b' never comes up and the call
  // succeeds without a conflict handler.
  ASSERT_TRUE(applyChangeset(*there, bytes, none).ok());
  EXPECT_EQ(rows(*there), "b=Theirs/2 ");
}

}  // namespace
}  // namespace corvella
