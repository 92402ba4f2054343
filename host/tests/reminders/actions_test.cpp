#include <gtest/gtest.h>

#include "reminder_fixture.h"
#include "reminders/reminder_actions.h"
#include "reminders/scheduler.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;
using testing::ReminderTest;

// A snooze stores the start of the minute it lands in, date included, and
// makes any reminder pending again; the first pass at or after that minute
// announces it.
TEST_F(ReminderTest, SnoozeStoresTheMinuteItLandsInAndRearms) {
  struct Case {
    TimePoint at;
    std::int64_t minutes;
    const char* dateTime;
  };
  const Case cases[] = {
      {local(2026, 3, 10, 14, 7, 45), 10, "2026-03-10 14:17"},
      {local(2026, 3, 10, 23, 55, 30), 10, "2026-03-11 00:05"},
      {local(2026, 3, 10, 14, 7, 45), 1440, "2026-03-11 14:07"},
      // A launch link may carry any number: a year ahead at most, and no overflow.
      {local(2026, 3, 10, 14, 7, 45), 9223372036854775807, "2027-03-10 14:07"},
      {local(2026, 3, 10, 14, 7, 45), 1000000000, "2027-03-10 14:07"},
      {local(2026, 3, 10, 14, 7, 45), kMaxSnoozeMinutes, "2027-03-10 14:07"},
      // Three hours on, across the hour that summer time skips.
      {local(2026, 3, 28, 23, 30), 180, "2026-03-29 03:30"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(app.db()->run("DELETE FROM reminders").ok());
    add({.id = "r",
         .date = "2026-03-01",
         .time = "08:00",
         .repeat = "weekly",
         .notifiedAt = "2026-03-01T08:00:02+01:00",
         .completed = 1});
    clock.set(c.at);
    SnoozeReminder(app, "r", c.minutes);
    const auto after = row("r");
    EXPECT_EQ(after.date + " " + after.time, c.dateTime);
    EXPECT_EQ(after.completed, 0);
    EXPECT_EQ(after.notifiedAt, std::nullopt);
    EXPECT_EQ(takeEvents(),
              (std::vector<testing::FakeShell::Event>{{"reminders-changed", nullptr}}));
  }

  ReminderScheduler scheduler(app);
  clock.set(local(2026, 3, 29, 3, 29, 59));
  scheduler.check();
  EXPECT_TRUE(takeEvents().empty());
  clock.set(local(2026, 3, 29, 3, 30));
  scheduler.check();
  EXPECT_EQ(takeEvents().size(), 2u) << "due at the start of the stored minute";
}

TEST_F(ReminderTest, CompletingARepeatingReminderEndsTheSeries) {
  add({.id = "r", .date = "2026-03-10", .time = "09:00", .repeat = "daily"});
  ReminderScheduler scheduler(app);
  clock.set(local(2026, 3, 10, 9, 0, 10));
  scheduler.check();
  ASSERT_EQ(takeEvents().size(), 2u);
  CompleteReminder(app, "r");
  EXPECT_EQ(takeEvents(), (std::vector<testing::FakeShell::Event>{{"reminders-changed", nullptr}}));
  CloseReminderAlert(app);
  // Covers the whole test so far: the alert puts the window on top and then full screen, and both
  // are undone in reverse order.
  EXPECT_EQ(shell.takeCalls(),
            (std::vector<std::string>{"unminimise", "show", "alwaysOnTop on", "fullScreen on",
                                      "fullScreen off", "alwaysOnTop off"}));
  // A daily series would come due at each of these passes; the completed mark keeps it silent.
  for (int day = 11; day <= 13; ++day) {
    clock.set(local(2026, 3, day, 9, 0, 10));
    scheduler.check();
  }
  EXPECT_TRUE(takeEvents().empty());
  EXPECT_EQ(row("r").completed, 1);
}

}  // namespace
}  // namespace corvella
