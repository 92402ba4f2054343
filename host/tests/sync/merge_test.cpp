/*
 * Checks that two machines which write apart and then swap change files end with equal rows. Each
 * test writes through the fixture at chosen clock times, lets passes and carries move the files,
 * and compares dump() of both databases. Fixed cases cover plain travel, two edits of one note,
 * and a delete against an edit. A seeded random run then mixes writes, passes and carries in
 * orders the fixed cases do not reach.
 */
#include <gtest/gtest.h>

#include <random>

#include "sync_fixture.h"

namespace corvella::testing {
namespace {

// Minutes after 13:00, an hour past the fixture's starting clock: at(5) is 13:05:00.
TimePoint at(int minute, int second = 0) {
  return utc(2026, 3, 10, 13, minute, second);
}
std::string iso(int minute, int second = 0) {
  return formatISO(at(minute, second));
}

TEST_F(SyncTest, WhatEachMachineWroteReachesTheOtherAndItsSearch) {
  // These two rows also precede startBoth(), so like b's old note they travel in a base, while n-b
  // and r-b are written after syncing began.
  write(a, at(0), insertNote(), {"n-a", "Groceries", "oat milk", iso(0)});
  write(a, at(1),
        "INSERT INTO tasks (id, text, user_id, created_at) VALUES ('t-a', 'Ship it', 'u', 'x')");
  ASSERT_TRUE(b.db->run(insertNote(), {"n-old", "From before", "kept", iso(0)}).ok());
  startBoth();  // b's note made before syncing began travels in its base
  write(b, at(2), insertNote(), {"n-b", "Trip", "passport", iso(2)});
  write(b, at(3),
        "INSERT INTO reminders (id, text, date, time, user_id) "
        "VALUES ('r-b', 'Call', '2026-03-11', '09:00', 'u')");
  exchange();

  EXPECT_EQ(dump(a), dump(b));
  for (Machine* m : {&a, &b}) {
    EXPECT_EQ(count(*m, "SELECT count(*) FROM notes WHERE id IN ('n-a', 'n-b', 'n-old')"), 3)
        << m->name;
    // The word was written on b, so a finds it only if applying a change updates the search index
    // along with the row.
    EXPECT_EQ(count(*m, "SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'passport'"), 1)
        << m->name;
    EXPECT_EQ(count(*m, "SELECT count(*) FROM tasks_fts WHERE tasks_fts MATCH 'ship'"), 1)
        << m->name;
  }
  EXPECT_EQ(text(b, "SELECT text FROM reminders WHERE id = 'r-b'"), "Call");
}

TEST_F(SyncTest, TheSameNoteEditedOnBothKeepsTheNewerTextAndTheOtherAsAVersion) {
  struct Case {
    const char* name;
    int aMinute, bMinute;  // when each machine saved its text
  };
  // The minutes rise from round to round, so each round's edits are later than the text the last
  // one settled on. The three rounds cover either side being newer and a tie.
  const Case cases[] = {
      {"b saved later", 5, 7}, {"a saved later", 8, 6}, {"saved in the same second", 9, 9}};
  startBoth();
  write(a, at(1), insertNote(), {"n", "Plan", "draft", iso(1)});
  exchange();
  for (const Case& c : cases) {
    write(a, at(c.aMinute), "UPDATE notes SET content = ?, updated_at = ? WHERE id = 'n'",
          {std::string("from laptop ") + c.name, iso(c.aMinute)});
    write(b, at(c.bMinute), "UPDATE notes SET content = ?, updated_at = ? WHERE id = 'n'",
          {std::string("from desktop ") + c.name, iso(c.bMinute)});
    exchange();

    EXPECT_EQ(dump(a), dump(b)) << c.name;
    std::string kept = text(a, "SELECT content FROM notes WHERE id = 'n'");
    // In the first case 5 < 7, so the desktop's text must win. A tie leaves this empty: either
    // text may stay, as long as the dumps agree.
    std::string winner = c.aMinute > c.bMinute ? "laptop" : c.bMinute > c.aMinute ? "desktop" : "";
    if (!winner.empty()) {
      EXPECT_EQ(kept, "from " + winner + " " + c.name) << c.name;
    }
    // Derived from the text that was kept, so the check also holds for the tie. The losing text
    // must be stored exactly once on both machines.
    std::string loser = kept.starts_with("from laptop") ? "from desktop " : "from laptop ";
    for (Machine* m : {&a, &b})
      EXPECT_EQ(count(*m, "SELECT count(*) FROM note_versions WHERE note_id = 'n' AND content = ?",
                      {loser + c.name}),
                1)
          << c.name << " on " << m->name;
  }
  // One conflict for each of the three rounds, including those where b's own text won.
  auto status = b.sync->status();
  EXPECT_EQ(status["conflicts"].size(), 3u);
  EXPECT_EQ(status["conflicts"][0]["title"], "Plan");
}

TEST_F(SyncTest, ADeleteAgainstALaterEditKeepsTheEdit) {
  // The edit takes a time and an id in that order. Notes store the time in updated_at, cards in
  // description, so one call serves both tables.
  struct Case {
    const char* name;
    const char* table;
    std::string edit;
    bool deleteFirst;
  };
  const Case cases[] = {
      {"note edited after", "notes",
       "UPDATE notes SET content = 'edited', updated_at = ? WHERE id = ?", true},
      {"note edited before", "notes",
       "UPDATE notes SET content = 'edited', updated_at = ? WHERE id = ?", false},
      {"card edited after", "tasks",
       "UPDATE tasks SET text = 'edited', description = ? WHERE id = ?", true},
      {"card edited before", "tasks",
       "UPDATE tasks SET text = 'edited', description = ? WHERE id = ?", false},
  };
  startBoth();
  int minute = 1;
  for (const Case& c : cases) {
    std::string id = std::string("row-") + c.name;
    if (std::string_view(c.table) == "notes")
      write(a, at(minute), insertNote(), {id, "t", "original", iso(minute)});
    else
      write(a, at(minute),
            "INSERT INTO tasks (id, text, user_id, created_at) VALUES (?, 'original', 'u', 'x')",
            {id});
    exchange();
    // With minute 1 and deleteFirst, the delete is at 2 and the edit at 3; in the next round
    // minute is 4, the edit at 5 and the delete at 6. The delete is still executed first, so the
    // outcome has to follow the clock and not the order of the calls.
    int deleteAt = minute + (c.deleteFirst ? 1 : 2), editAt = minute + (c.deleteFirst ? 2 : 1);
    write(a, at(deleteAt), std::string("DELETE FROM ") + c.table + " WHERE id = ?", {id});
    write(b, at(editAt), c.edit, {iso(editAt), id});
    exchange();
    minute += 3;

    EXPECT_EQ(dump(a), dump(b)) << c.name;
    std::string sql = std::string("SELECT count(*) FROM ") + c.table + " WHERE id = ?";
    EXPECT_EQ(count(a, sql, {id}), c.deleteFirst ? 1 : 0) << c.name;
  }
}

// Random edits, deletes and passes on both machines, the engine carrying
// whenever it likes: once everything has travelled, both hold the same rows.
TEST_F(SyncTest, RandomWorkOnBothMachinesEndsTheSameEverywhere) {
  startBoth();
  // A fixed seed with a plain remainder repeats the same sequence on every run; the results of the
  // standard distributions may differ between libraries.
  std::mt19937 random(20261216);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int second = 0;
  for (int step = 0; step < 300; ++step) {
    Machine& m = pick(2) ? a : b;
    // Just six ids, used for notes and tasks alike, so both machines keep hitting the same rows.
    std::string id = "n" + std::to_string(pick(6));
    // Moves on by 0, 1 or 2 seconds: time never runs backwards, but successive writes can share a
    // second and so produce ties.
    TimePoint now = at(0) + std::chrono::seconds(second += pick(3));
    switch (pick(7)) {
      case 0:
        write(m, now,
              "INSERT OR IGNORE INTO notes (id, title, content, user_id, created_at, updated_at) "
              "VALUES (?, 'new', '', 'u', 'x', ?)",
              {id, formatISO(now)});
        break;
      case 1:
      case 2:
        // Two of the seven cases lead here, making edits twice as likely as deletes. An id with no
        // row simply matches nothing.
        write(m, now, "UPDATE notes SET content = ?, updated_at = ? WHERE id = ?",
              {m.name + std::to_string(step), formatISO(now), id});
        break;
      case 3:
        write(m, now, "DELETE FROM notes WHERE id = ?", {id});
        break;
      case 4:
        write(
            m, now,
            "INSERT OR REPLACE INTO tasks (id, text, user_id, created_at) VALUES (?, ?, 'u', 'x')",
            {id, m.name + std::to_string(step)});
        break;
      case 5:
        pass(m);
        break;
      default:
        if (pick(2))
          carry(a, b);
        else
          carry(b, a);
        break;
    }
  }
  exchange();
  exchange();  // the versions kept by the last one travel too
  EXPECT_EQ(dump(a), dump(b));
}

}  // namespace
}  // namespace corvella::testing
