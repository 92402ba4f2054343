#include <gtest/gtest.h>

#include "reminder_fixture.h"
#include "reminders/scheduler.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;
using testing::ReminderTest;

// The waits are recorded and stand in for time passing: each moves the clock on
// by what was asked, and the fourth ends the loop.
TEST_F(ReminderTest, RunWaitsEightSecondsThenThirtyBetweenPasses) {
  add({.id = "r", .date = "2026-03-10", .time = "09:00"});
  clock.set(local(2026, 3, 10, 8, 59, 40));
  std::vector<std::chrono::milliseconds> waits;
  std::vector<std::size_t> eventsBeforeWait;
  ReminderScheduler scheduler(app, [&](std::chrono::milliseconds delay) {
    waits.push_back(delay);
    eventsBeforeWait.push_back(shell.events.size());
    clock.advance(std::chrono::duration_cast<std::chrono::seconds>(delay));
    return waits.size() < 4;
  });
  scheduler.run();

  EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{8s, 30s, 30s, 30s}));
  // Passes at 08:59:48 (nothing due), 09:00:18 (announced) and 09:00:48.
  EXPECT_EQ(eventsBeforeWait, (std::vector<std::size_t>{0, 0, 2, 2}));
  EXPECT_EQ(row("r").notifiedAt, "2026-03-10T09:00:18+01:00");
}

// stop() from inside a wait (as from any other thread) ends the loop before another pass.
TEST_F(ReminderTest, AStopDuringAWaitEndsTheLoop) {
  add({.id = "r", .date = "2026-03-10", .time = "09:00"});
  clock.set(local(2026, 3, 10, 9, 0, 5));
  int waits = 0;
  std::unique_ptr<ReminderScheduler> scheduler;
  scheduler = std::make_unique<ReminderScheduler>(app, [&](std::chrono::milliseconds) {
    ++waits;
    scheduler->stop();
    return true;
  });
  scheduler->start();
  scheduler->stop();  // waits for the thread
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(shell.events.empty());
  EXPECT_TRUE(scheduler->firstCheck());
}

}  // namespace
}  // namespace corvella
