#include <gtest/gtest.h>

#include <future>

#include "db_fixture.h"

namespace corvella {
namespace {

using TransactionTest = testing::DbTest;

// A transaction begun inside another nests: what the outer one does with its
// own changes decides for the inner one's too.
TEST_F(TransactionTest, NestedTransactionsCommitAndRollBackAsAWhole) {
  struct Case {
    const char* name;
    bool innerCommits, outerCommits;
    std::int64_t rowsAfter;  // of the two inserted, one per level
  };
  const Case cases[] = {
      {"both commit", true, true, 2},
      {"inner rolls back", false, true, 1},
      {"outer rolls back", true, false, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(db->run("DELETE FROM folders").ok());
    {
      auto outer = db->begin();
      ASSERT_TRUE(outer.ok()) << outer.error().message;
      ASSERT_TRUE(db->run("INSERT INTO folders (id, name, user_id, created_at) "
                          "VALUES ('outer', 'a', 'u', 'x')")
                      .ok());
      {
        auto inner = db->begin();
        ASSERT_TRUE(inner.ok()) << inner.error().message;
        ASSERT_TRUE(db->run("INSERT INTO folders (id, name, user_id, created_at) "
                            "VALUES ('inner', 'b', 'u', 'x')")
                        .ok());
        if (c.innerCommits) ASSERT_TRUE(inner->commit().ok()) << c.name;
      }
      if (c.outerCommits) ASSERT_TRUE(outer->commit().ok()) << c.name;
    }
    EXPECT_EQ(count("SELECT count(*) FROM folders"), c.rowsAfter) << c.name;
  }
}

TEST_F(TransactionTest, CommitLetsOtherThreadsInAtOnce) {
  auto tx = db->begin();
  ASSERT_TRUE(tx.ok());
  ASSERT_TRUE(db->run("INSERT INTO folders (id, name, user_id, created_at) VALUES ('f1', 'A', 'u', 'now')").ok());
  ASSERT_TRUE(tx->commit().ok());
  // The committed transaction still exists; another thread's write goes through.
  auto other = std::async(std::launch::async, [this] {
    return db->run("INSERT INTO folders (id, name, user_id, created_at) VALUES ('f2', 'B', 'u', 'now')");
  });
  ASSERT_TRUE(other.get().ok());
  EXPECT_EQ(count("SELECT count(*) FROM folders"), 2);
}

// The hook runs once per outermost commit, inside it: what it writes commits
// with the transaction, and a transaction rolled back never reaches it.
TEST_F(TransactionTest, TheBeforeCommitHookRunsInsideTheOutermostCommitOnly) {
  int runs = 0;
  db->setBeforeCommit([&] {
    ++runs;
    ASSERT_TRUE(db->run("INSERT INTO folders (id, name, user_id, created_at) "
                        "VALUES ('hook' || ?, 'h', 'u', 'x')", {std::int64_t{runs}}).ok());
  });
  {
    auto outer = db->begin();
    ASSERT_TRUE(outer.ok());
    auto inner = db->begin();
    ASSERT_TRUE(inner.ok());
    ASSERT_TRUE(inner->commit().ok());
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(outer->commit().ok());
  }
  {
    auto dropped = db->begin();
    ASSERT_TRUE(dropped.ok());
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(count("SELECT count(*) FROM folders WHERE id = 'hook1'"), 1);
  db->setBeforeCommit(nullptr);
  ASSERT_TRUE(db->begin()->commit().ok());
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace corvella
