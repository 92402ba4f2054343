/*
 * Runs the reminder scheduler's passes by hand against a real table and a clock the tests move,
 * then compares the events, window calls, toasts and stored rows. The first successful pass of a
 * scheduler catches up on whatever is overdue, while later passes hold a one-off to a lateness
 * limit, so most tests control which kind of pass they are looking at. An announcement is an alert
 * event followed by a due event. Afterwards a one-off keeps its date and gets a stamp, while a
 * repeating reminder moves to its next date.
 */
#include "reminders/scheduler.h"

#include <gtest/gtest.h>

#include "reminder_fixture.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;
using testing::FakeShell;
using testing::ReminderRow;
using testing::utc;
using Events = std::vector<FakeShell::Event>;

// The payload expected for a reminder-alert. The time is the two-digit form, even when the row
// stores 9:00.
nlohmann::json alert(const std::string& id, const std::string& text, const std::string& time) {
  return {{"id", id}, {"text", text}, {"time", time}};
}

// Drops the payloads, for tests where just the kind and order of the events matter.
std::vector<std::string> names(const Events& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.name);
  return out;
}

class SchedulerTest : public testing::ReminderTest {
 protected:
  // A first pass at a moment when nothing is due, so the next one is a later pass.
  void firstPassAt(TimePoint t) {
    clock.set(t);
    scheduler.check();
    // A failed assertion here returns from this helper alone; the calling test carries on and may
    // fail again further down.
    ASSERT_FALSE(scheduler.firstCheck());
    ASSERT_TRUE(takeEvents().empty());
    // Throws away window calls made by this pass, so that later expectations start from an empty
    // list.
    shell.takeCalls();
  }

  // Built after the base class has made app, and fresh for each test, so every test starts with
  // its first pass still to come.
  ReminderScheduler scheduler{app};
};

// The pass at 08:59:50 is ten seconds early and stays silent. The next, at 09:00:20, is the first
// past the minute, and the stamp it writes holds the time of the pass with Berlin's offset, not
// the due time. That stamp is what later passes find, so three more within the two-minute limit
// add nothing.
TEST_F(SchedulerTest, AOneOffIsAnnouncedOnceByTheFirstPassAtOrAfterItsMinute) {
  add({.id = "r1", .date = "2026-03-10", .time = "09:00"});
  app.windowHidden = true;
  firstPassAt(local(2026, 3, 10, 8, 59, 50));

  clock.advance(30s);  // 09:00:20
  scheduler.check();
  EXPECT_EQ(shell.takeCalls(),
            (std::vector<std::string>{"unminimise", "show", "alwaysOnTop on", "fullScreen on"}));
  EXPECT_FALSE(app.windowHidden);
  EXPECT_EQ(takeEvents(),
            (Events{{"reminder-alert", alert("r1", "Call Ana", "09:00")}, {"reminder-due", "r1"}}));
  EXPECT_EQ(row("r1").notifiedAt, "2026-03-10T09:00:20+01:00");
  EXPECT_EQ(row("r1").date, "2026-03-10");

  for (int pass = 0; pass < 3; ++pass) {
    clock.advance(30s);
    scheduler.check();
  }
  EXPECT_TRUE(takeEvents().empty()) << "an announced occurrence is not announced again";
  EXPECT_TRUE(notifier.toasts.empty());
}

// Ids and insertion order are opposed on purpose: b is inserted first and must come first. Row a
// also stores its hour as one digit, which is accepted, announced as 09:00 and written back in
// that form with the next date.
TEST_F(SchedulerTest, RemindersDueInOnePassAreAnnouncedInTableOrder) {
  firstPassAt(local(2026, 3, 10, 8, 59, 0));
  add({.id = "b", .date = "2026-03-10", .time = "09:00", .text = "second id, first row"});
  add({.id = "a", .date = "2026-03-10", .time = "9:00", .repeat = "daily", .text = "first id"});
  clock.set(local(2026, 3, 10, 9, 0, 10));
  scheduler.check();
  EXPECT_EQ(takeEvents(), (Events{{"reminder-alert", alert("b", "second id, first row", "09:00")},
                                  {"reminder-due", "b"},
                                  {"reminder-alert", alert("a", "first id", "09:00")},
                                  {"reminder-due", "a"}}));
  EXPECT_EQ(row("a").date + " " + row("a").time, "2026-03-11 09:00");
}

// Closed from 08:00 to 10:00 with reminders due in between: the first pass
// announces them, moves the repeating ones past now and tells the views.
TEST_F(SchedulerTest, TheFirstPassCatchesUpOnWhatCameDueWhileClosed) {
  // Each row is overdue at 10:00. The weekly one steps by seven days from 10 February through 17
  // and 24 February, 3 and 10 March; 09:00 on 10 March has passed as well, so it rests on 17
  // March. The daily ones land on 11 March whether they missed one occurrence or two. Their stamps
  // stay null, because the new date is what keeps them from being announced again.
  struct Case {
    ReminderRow reminder;
    std::string dateTimeAfter;
    std::optional<std::string> notifiedAfter;
  };
  // clang-format off
  const Case cases[] = {
      {{.id = "daily", .date = "2026-03-10", .time = "09:00", .repeat = "daily"}, "2026-03-11 09:00", std::nullopt},
      {{.id = "daily since yesterday", .date = "2026-03-09", .time = "09:00", .repeat = "daily"}, "2026-03-11 09:00", std::nullopt},
      {{.id = "weekly", .date = "2026-02-10", .time = "09:00", .repeat = "weekly"}, "2026-03-17 09:00", std::nullopt},
      {{.id = "one-off", .date = "2026-03-01", .time = "08:15"}, "2026-03-01 08:15", "2026-03-10T10:00:00+01:00"},
  };
  // clang-format on
  for (const auto& c : cases) add(c.reminder);
  // Due at 18:00, eight hours after the pass, so it must be neither announced nor moved.
  add({.id = "later today", .date = "2026-03-10", .time = "18:00", .repeat = "daily"});

  clock.set(local(2026, 3, 10, 10, 0));
  scheduler.check();
  const Events events = takeEvents();
  // Four pairs, then a single reminders-changed at the end of the pass, not one for each row
  // moved.
  EXPECT_EQ(names(events),
            (std::vector<std::string>{"reminder-alert", "reminder-due", "reminder-alert",
                                      "reminder-due", "reminder-alert", "reminder-due",
                                      "reminder-alert", "reminder-due", "reminders-changed"}));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    // Events come in pairs per reminder, alert at 2 * i and due at 2 * i + 1, so case 3 is checked
    // at index 7 and the closing reminders-changed sits at index 8.
    EXPECT_EQ(events[2 * i + 1].payload, c.reminder.id);
    const ReminderRow after = row(c.reminder.id);
    EXPECT_EQ(after.date + " " + after.time, c.dateTimeAfter) << c.reminder.id;
    EXPECT_EQ(after.notifiedAt, c.notifiedAfter) << c.reminder.id;
  }
  EXPECT_EQ(row("later today").date, "2026-03-10");
}

// The limit is inclusive: a pass at 09:02:00 still announces the 09:00 reminder, one at 09:02:01
// does not. This holds for a one-off; a repeating reminder found too late is announced all the
// same, as a later test shows.
TEST_F(SchedulerTest, LaterPassesAnnounceAtMostTwoMinutesLate) {
  struct Case {
    std::chrono::seconds late;
    bool announced;
  };
  const Case cases[] = {{0s, true}, {119s, true}, {120s, true}, {121s, false}, {3h, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(app.db()->run("DELETE FROM reminders").ok());
    // Whether a pass is the first belongs to the scheduler object, so each case needs a new one.
    // The table is emptied before its 08:00 pass and the row added after it, which makes the pass
    // under test a later one.
    ReminderScheduler running(app);
    clock.set(local(2026, 3, 10, 8, 0));
    running.check();
    add({.id = "r", .date = "2026-03-10", .time = "09:00"});

    clock.set(local(2026, 3, 10, 9, 0) + c.late);
    running.check();
    EXPECT_EQ(!takeEvents().empty(), c.announced) << c.late.count();
    EXPECT_EQ(row("r").notifiedAt.has_value(), c.announced) << c.late.count();
    // The rest applies to the cases that came too late.
    if (c.announced) continue;

    clock.advance(30s);
    running.check();
    EXPECT_TRUE(takeEvents().empty()) << "left alone while the program runs";
    // A new scheduler stands for a restart. Its first pass has no lateness limit, so the row that
    // was passed over, still without a stamp, is announced now together with reminders-changed.
    ReminderScheduler nextStart(app);
    nextStart.check();
    EXPECT_EQ(names(takeEvents()),
              (std::vector<std::string>{"reminder-alert", "reminder-due", "reminders-changed"}))
        << "announced by the next start, " << c.late.count();
  }
}

// The machine slept through 09:00: a repeating reminder first seen late by a
// pass after the first is announced once, late, and moves on to its next date.
TEST_F(SchedulerTest, ARepeatingReminderFoundTooLateIsAnnouncedOnceThenMovesOn) {
  firstPassAt(local(2026, 3, 10, 8, 0));
  // Dated the day before and added after the first pass, so by 09:05 on 10 March two occurrences
  // have gone by, the older one a full day and five minutes ago.
  add({.id = "r", .date = "2026-03-09", .time = "09:00", .repeat = "daily"});
  clock.set(local(2026, 3, 10, 9, 5));
  scheduler.check();
  // One alert covers both missed occurrences. The closing reminders-changed, with a null payload,
  // goes with a late find; the punctual announcement at the end of this test has none.
  EXPECT_EQ(takeEvents(), (Events{{"reminder-alert", alert("r", "Call Ana", "09:00")},
                                  {"reminder-due", "r"},
                                  {"reminders-changed", nullptr}}));
  EXPECT_EQ(shell.takeCalls(),
            (std::vector<std::string>{"unminimise", "show", "alwaysOnTop on", "fullScreen on"}));
  EXPECT_EQ(row("r").date + " " + row("r").time, "2026-03-11 09:00")
      << "the missed occurrences are passed over, not announced one by one";

  clock.advance(30s);
  scheduler.check();
  EXPECT_TRUE(takeEvents().empty()) << "announced once";

  // Fifteen seconds after the new due time, this is an ordinary announcement again.
  clock.set(local(2026, 3, 11, 9, 0, 15));
  scheduler.check();
  EXPECT_EQ(names(takeEvents()), (std::vector<std::string>{"reminder-alert", "reminder-due"}));
}

// A month after 31 January is taken as 31 February and runs over into March: 28 days in 2026 give
// 3 March, 29 days in 2028 give 2 March. The rolled date replaces the stored one, so the following
// steps count from day 3 or day 2 and never return to the 31st.
TEST_F(SchedulerTest, AMonthlyReminderOn31JanuaryRollsOverAndKeepsItsNewDay) {
  struct Case {
    int year;
    std::vector<const char*> dates;  // the due date at each announcement, then the one after
  };
  const Case cases[] = {
      {2026, {"2026-01-31", "2026-03-03", "2026-04-03", "2026-05-03"}},
      {2028, {"2028-01-31", "2028-03-02", "2028-04-02", "2028-05-02"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(app.db()->run("DELETE FROM reminders").ok());
    add({.id = "m", .date = c.dates[0], .time = "09:30", .repeat = "monthly"});
    // Stops one short of the end, because each round needs the following date to compare with:
    // four dates make three announcements.
    for (std::size_t i = 0; i + 1 < c.dates.size(); ++i) {
      int y, mo, d;
      ASSERT_EQ(std::sscanf(c.dates[i], "%d-%d-%d", &y, &mo, &d), 3);
      // Five seconds after the due time, so even the scheduler's very first pass, in the first
      // round, counts as punctual and sends no reminders-changed.
      clock.set(local(y, mo, d, 9, 30, 5));
      scheduler.check();
      EXPECT_EQ(names(takeEvents()), (std::vector<std::string>{"reminder-alert", "reminder-due"}))
          << c.dates[i];
      EXPECT_EQ(row("m").date, c.dates[i + 1]);
      EXPECT_EQ(row("m").time, "09:30");
    }
  }
}

// Berlin moves to summer time on 29 March and back on 25 October 2026.
TEST_F(SchedulerTest, ADailyReminderKeepsNineOClockAcrossDaylightSaving) {
  // Both moments are 09:00 in Berlin, given in UTC. In March the offset goes from one hour to two,
  // so 08:00 UTC is followed by 07:00 UTC, 23 hours later; in October it is the other way round,
  // 25 hours later. Adding a fixed 24 hours would ring at 10:00 or at 08:00 local time.
  struct Case {
    const char* date;
    TimePoint firstDue, nextDue;
  };
  const Case cases[] = {
      {"2026-03-28", utc(2026, 3, 28, 8), utc(2026, 3, 29, 7)},
      {"2026-10-24", utc(2026, 10, 24, 7), utc(2026, 10, 25, 8)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(app.db()->run("DELETE FROM reminders").ok());
    add({.id = "d", .date = c.date, .time = "09:00", .repeat = "daily"});
    clock.set(c.firstDue + 10s);
    scheduler.check();
    EXPECT_EQ(takeEvents().size(), 2u) << c.date;

    // The passes ten seconds before and after the expected moment pin it down. In October, a
    // reminder that rang an hour early would show up in this first one.
    clock.set(c.nextDue - 10s);
    scheduler.check();
    EXPECT_TRUE(takeEvents().empty()) << c.date << ": not yet";
    clock.set(c.nextDue + 10s);
    scheduler.check();
    EXPECT_EQ(takeEvents(),
              (Events{{"reminder-alert", alert("d", "Call Ana", "09:00")}, {"reminder-due", "d"}}))
        << c.date;
  }
}

TEST_F(SchedulerTest, RowsThatAreNotPendingOrDoNotParseAreNeverAnnounced) {
  // clang-format off
  const ReminderRow quiet[] = {
      {.id = "seconds", .date = "2026-03-10", .time = "09:00:00"},
      {.id = "30 February", .date = "2026-02-30", .time = "09:00"},
      {.id = "hour 24", .date = "2026-03-10", .time = "24:00"},
      {.id = "short minute", .date = "2026-03-10", .time = "9:5"},
      {.id = "day first", .date = "10.03.2026", .time = "09:00"},
      {.id = "empty", .date = "", .time = ""},
      {.id = "completed", .date = "2026-03-10", .time = "09:00", .completed = 1},
      {.id = "announced", .date = "2026-03-10", .time = "09:00", .notifiedAt = "2026-03-10T09:00:05+01:00"},
      {.id = "announced in UTC", .date = "2026-03-10", .time = "09:00", .notifiedAt = "2026-03-10T08:00:00Z"},
      {.id = "announced, UI stamp", .date = "2026-03-10", .time = "09:00", .notifiedAt = "2026-03-10T08:00:30.250Z"},
  };
  // A stamp silences a reminder when it is at or after the due minute, compared as a moment and
  // not as text: 08:00:00Z equals 09:00 in Berlin and counts. One second before, 08:59:59+01:00,
  // belongs to an earlier occurrence, so the row is still due. A stamp that cannot be read counts
  // as none.
  const ReminderRow announced[] = {
      {.id = "stamp before the due minute", .date = "2026-03-10", .time = "09:00", .notifiedAt = "2026-03-10T08:59:59+01:00"},
      {.id = "stamp unreadable", .date = "2026-03-10", .time = "09:00", .notifiedAt = "soon"},
      {.id = "stamp empty", .date = "2026-03-10", .time = "09:00", .notifiedAt = ""},
  };
  // clang-format on
  for (const auto& r : quiet) add(r);
  // Added after the quiet rows, so the announcements follow the order of this array.
  for (const auto& r : announced) add(r);

  // Passes at 09:01:00 and 09:01:30, the first a catch-up pass and the second a later one within
  // the limit. Events are taken after both, so a row announced twice would appear twice.
  for (int pass = 0; pass < 2; ++pass) {
    clock.set(local(2026, 3, 10, 9, 1) + std::chrono::seconds(30 * pass));
    scheduler.check();
  }
  std::vector<std::string> due;
  for (const auto& e : takeEvents())
    if (e.name == "reminder-due") due.push_back(e.payload);
  EXPECT_EQ(due, (std::vector<std::string>{"stamp before the due minute", "stamp unreadable",
                                           "stamp empty"}));
  // Quiet rows must also be left as they were: a pass may not stamp, move or tidy up a row it does
  // not announce.
  for (const auto& r : quiet) {
    const ReminderRow after = row(r.id);
    EXPECT_EQ(after.date + " " + after.time + " " + after.notifiedAt.value_or("NULL"),
              r.date + " " + r.time + " " + r.notifiedAt.value_or("NULL"))
        << r.id;
  }
}

TEST_F(SchedulerTest, WithoutAWindowAToastOpensTheRemindersView) {
  // With no window context the reminder goes to the notifier instead, and neither window calls nor
  // events may reach the shell.
  app.setCtx(nullptr);
  add({.id = "r", .date = "2026-03-10", .time = "09:00", .text = "Water the plants"});
  clock.set(local(2026, 3, 10, 9, 0, 30));
  scheduler.check();
  ASSERT_EQ(notifier.toasts.size(), 1u);
  const Toast& toast = notifier.toasts[0];
  EXPECT_EQ(toast.appId, "Corvella");
  EXPECT_EQ(toast.title, "Corvella reminder");
  EXPECT_EQ(toast.body, "Water the plants");
  EXPECT_EQ(toast.link, "corvella://reminders");
  EXPECT_TRUE(shell.takeCalls().empty());
  EXPECT_TRUE(shell.events.empty());
  EXPECT_EQ(row("r").notifiedAt, "2026-03-10T09:00:30+01:00") << "settled all the same";
}

TEST_F(SchedulerTest, APassThatCannotReadTheTableIsStillTheFirstNextTime) {
  // Nine days overdue, so only a first pass announces it. If a failed pass used up that state, the
  // reminder would be left alone until the next start.
  add({.id = "r", .date = "2026-03-01", .time = "09:00"});
  clock.set(local(2026, 3, 10, 10, 0));

  // This app has had no database opened for it, which is one way a pass fails; renaming the table
  // below is the other, where the database is there but the query fails.
  App withoutDatabase(clock, notifier);
  ReminderScheduler early(withoutDatabase);
  early.check();
  EXPECT_TRUE(early.firstCheck());

  ASSERT_TRUE(app.db()->run("ALTER TABLE reminders RENAME TO reminders_away").ok());
  scheduler.check();
  EXPECT_TRUE(scheduler.firstCheck());
  ASSERT_TRUE(app.db()->run("ALTER TABLE reminders_away RENAME TO reminders").ok());
  scheduler.check();
  EXPECT_FALSE(scheduler.firstCheck());
  EXPECT_EQ(names(takeEvents()),
            (std::vector<std::string>{"reminder-alert", "reminder-due", "reminders-changed"}))
      << "the long-overdue one-off is still caught up";
}

}  // namespace
}  // namespace corvella
