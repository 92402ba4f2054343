/*
 * Checks what becomes of the default board that two computers each made for themselves once they
 * share a sync folder. The tests seed a board on one or both machines, start them in a chosen
 * order with files carried between their copies of the folder, and then look at the boards left.
 * The order matters: a computer that finds another's changes when it first starts gives up its
 * untouched board, while one that edited its board or had already sent it keeps it.
 */
#include <gtest/gtest.h>

#include "sync_fixture.h"

namespace corvella::testing {
namespace {

TimePoint at(int minute) {
  return utc(2026, 3, 10, 13, minute, 0);
}

// What the window writes on a computer's first start: "My Board" and its three default columns.
void seed(Database& db, const std::string& board, int minute) {
  const std::string when = formatISO(at(minute));
  ASSERT_TRUE(db.run("INSERT INTO kanban_boards (id, name, user_id, created_at) "
                     "VALUES (?, 'My Board', 'u', ?)",
                     {board, when})
                  .ok());
  const char* columns[][2] = {{"To Do", "📝"}, {"In Progress", "⚙️"}, {"Done", "✅"}};
  // Column ids are built from the board's id: position 0 of "board-desktop" becomes
  // "board-desktop-col0", which the SQL of the changed-board cases relies on.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(db.run("INSERT INTO kanban_columns "
                       "(id, name, emoji, position, user_id, is_default, board_id, created_at) "
                       "VALUES (?, ?, ?, ?, 'u', 1, ?, ?)",
                       {board + "-col" + std::to_string(i), std::string(columns[i][0]),
                        std::string(columns[i][1]), std::int64_t{i}, board, when})
                    .ok());
}

class SeededBoardTest : public SyncTest {
 protected:
  void start(Machine& m) {
    auto started = m.sync->start(m.folder, m.name);
    ASSERT_TRUE(started.ok()) << started.error().message;
  }

  // The laptop has synced for a while; then the desktop, set up fresh, joins.
  void laptopThenDesktopJoins() {
    start(a);
    pass(a);
    // The laptop's files must be in the desktop's copy before start(b); otherwise the desktop
    // would start as the first computer in its folder.
    carry(a, b);
    start(b);
    exchange();
  }

  // Joins the names with commas, so comparing with "My Board" also checks the number: two boards
  // would read "My Board, My Board". A failed query fails the test and gives an empty string.
  std::string boards(Machine& m) {
    std::string names;
    auto rows = m.db->query("SELECT name FROM kanban_boards ORDER BY name");
    EXPECT_TRUE(rows.ok());
    while (rows) {
      auto row = rows->step();
      if (!row || !*row) break;
      names += (names.empty() ? "" : ", ") + std::string(rows->columnText(0));
    }
    return names;
  }
};

TEST_F(SeededBoardTest, AComputerJoiningBringsNoSecondEmptyMyBoard) {
  seed(*a.db, "board-laptop", 0);
  seed(*b.db, "board-desktop", 5);
  laptopThenDesktopJoins();

  for (Machine* m : {&a, &b}) {
    EXPECT_EQ(boards(*m), "My Board") << m->name;
    EXPECT_EQ(text(*m, "SELECT id FROM kanban_boards"), "board-laptop") << m->name;
    // Each seed wrote three columns, so six here would mean that the dropped board left its own
    // behind.
    EXPECT_EQ(count(*m, "SELECT count(*) FROM kanban_columns"), 3) << m->name;
  }
  EXPECT_EQ(dump(a), dump(b));
}

struct Change {
  const char* name;
  const char* sql;  // on the desktop's seeded board, before it joins
};

class ChangedSeededBoardTest : public SeededBoardTest,
                               public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedSeededBoardTest, IsKept) {
  seed(*a.db, "board-laptop", 0);
  seed(*b.db, "board-desktop", 5);
  // Runs before start(b), so the board already differs from a seeded one when the desktop first
  // meets the laptop's files.
  ASSERT_TRUE(b.db->run(GetParam().sql).ok());
  laptopThenDesktopJoins();

  // Looked up by id, since one case changes the name. The laptop must hold it too, so the kept
  // board has also been sent.
  for (Machine* m : {&a, &b})
    EXPECT_EQ(count(*m, "SELECT count(*) FROM kanban_boards WHERE id = 'board-desktop'"), 1)
        << m->name;
  EXPECT_EQ(dump(a), dump(b));
}

// The cases touch the board's row, one column, the set of columns, or just a task. The last leaves
// board and columns exactly as seeded, yet the board must stay because a card sits in it. The
// names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    SeededBoard, ChangedSeededBoardTest,
    ::testing::Values(
        Change{"Renamed", "UPDATE kanban_boards SET name = 'Home' WHERE id = 'board-desktop'"},
        Change{"GivenAnIcon", "UPDATE kanban_boards SET icon = '🏠' WHERE id = 'board-desktop'"},
        Change{"ColumnRenamed",
               "UPDATE kanban_columns SET name = 'Later' WHERE id = 'board-desktop-col0'"},
        Change{"ColumnLimited",
               "UPDATE kanban_columns SET wip_limit = 3 WHERE id = 'board-desktop-col1'"},
        Change{"ColumnAdded",
               "INSERT INTO kanban_columns "
               "(id, name, emoji, position, user_id, is_default, board_id) "
               "VALUES ('extra', 'Blocked', '📝', 3, 'u', 0, 'board-desktop')"},
        Change{"ColumnDeleted", "DELETE FROM kanban_columns WHERE id = 'board-desktop-col2'"},
        Change{"HoldingACard",
               "INSERT INTO tasks (id, text, user_id, created_at, column_id) "
               "VALUES ('card', 'Pack', 'u', 'x', 'board-desktop-col0')"}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(SeededBoardTest, TheFirstComputerInTheFolderKeepsItsBoard) {
  seed(*a.db, "board-laptop", 0);
  start(a);
  pass(a);

  EXPECT_EQ(boards(a), "My Board");
}

TEST_F(SeededBoardTest, AComputerStartingAgainKeepsTheBoardItSentBefore) {
  seed(*b.db, "board-desktop", 5);
  start(b);
  pass(b);
  carry(b, a);
  start(a);  // the laptop joins, with no board of its own
  exchange();
  // Starting again repeats the check made on joining, now with the laptop's files present and the
  // desktop's board still as seeded. The laptop's board is this same one, received through sync,
  // so it is no second board to make way for.
  ASSERT_TRUE(b.sync->stop().ok());
  start(b);  // the laptop's files are in the folder now
  exchange();

  for (Machine* m : {&a, &b}) EXPECT_EQ(boards(*m), "My Board") << m->name;
  EXPECT_EQ(dump(a), dump(b));
}

// Only folders a pass would read count as other machines: not a folder under
// another name (an engine's or a user's copy), not a link to one.
TEST_F(SeededBoardTest, WhatNoPassWouldReadIsNoOtherComputer) {
  seed(*b.db, "board-desktop", 5);
  const fs::path changes = b.folder / "corvella" / "changes";
  put(changes / "notes-backup" / "1.changeset", "a copy");
  put(config.root() / "elsewhere" / "1.changeset", "a file outside the folder");
  // The link is named in the form of a machine's id, so being a link is what sets it apart. The
  // put calls above have made both its target and the folder it stands in.
  fs::create_directory_symlink(config.root() / "elsewhere",
                               changes / "5f0c2a1e-7d3b-4c9a-8e6f-1a2b3c4d5e6f");
  // If either entry counted as another computer, the untouched board would be given up here as it
  // is on joining.
  start(b);

  EXPECT_EQ(boards(b), "My Board");
}

}  // namespace
}  // namespace corvella::testing
