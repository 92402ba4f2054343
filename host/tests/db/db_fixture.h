/*
 * Gives database tests an open database in a temporary folder, a fixed clock and short ways to
 * read one value, and lets them reopen the same file to run the start-up work again.
 */
#pragma once

#include <memory>
#include <string>

#include "core/clock.h"
#include "db/database.h"
#include "db/open_db.h"
#include "support/temp_config.h"

namespace corvella::testing {

// A real database file opened by openDB in a temporary configuration folder.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override { reopen(); }

  void reopen() {
    // The old connection closes first, so openDB meets the file as a new start would.
    db.reset();
    auto opened = openDB(clock);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    db = std::move(*opened);
  }

  std::int64_t count(const std::string& sql, const SqlArgs& args = {}) {
    auto n = db->scalar(sql, args);
    EXPECT_TRUE(n.ok()) << sql << ": " << n.error().message;
    return n ? *n : -1;
  }

  std::string text(const std::string& sql, const SqlArgs& args = {}) {
    auto rows = db->query(sql, args);
    if (!rows) return "error: " + rows.error().message;
    auto row = rows->step();
    if (!row || !*row) return "<no row>";
    return rows->columnIsNull(0) ? "<null>" : std::string(rows->columnText(0));
  }

  // Members are destroyed in reverse order, so the connection closes before the clock and the
  // folder go.
  TempConfig config;
  ManualClock clock{fixedNow()};
  std::unique_ptr<Database> db;
};

}  // namespace corvella::testing
