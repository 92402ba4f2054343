/*
 * Tests nextOccurrence, which moves a due date and time on by its repeat rule until it lies after
 * now, and gives no value for a rule it does not know. The steps are taken on calendar fields in
 * local time, and toInstant turns such fields into a moment where a test needs one. Each test
 * holds its own time zone for its whole length, because that conversion depends on it.
 */
#include "reminders/next_occurrence.h"

#include <gtest/gtest.h>

#include "reminder_fixture.h"

namespace corvella {
namespace {

using testing::utc;

// In UTC, so each case reads as plain calendar arithmetic.
TEST(NextOccurrence, StepsOnTheCalendarUntilAfterNow) {
  testing::ScopedTimeZone zone("UTC");
  struct Case {
    const char* name;
    LocalDateTime due;
    // Compared exactly: "Daily" with a capital, "yearly", "none" and an empty text all give no
    // next occurrence.
    const char* repeat;
    // Sets how many steps are taken. A daily reminder due on 9 March at 09:00, with now on 10
    // March at 10:00, passes over 10 March and stops at 11 March. With now at exactly 09:00 on 10
    // March the answer is the same, since equal does not count as after.
    TimePoint now;
    // A day the month lacks rolls over into the next: 31 January plus a month is 3 March in 2026
    // and 2 March in the leap year 2028. Each step starts from the previous result, so 31 January
    // with now at 20 March goes to 3 March and then to 3 April, not back to the 31st.
    std::optional<LocalDateTime> expected;
  };
  using D = LocalDateTime;
  // clang-format off
  const Case cases[] = {
      {"daily", {2026, 3, 10, 9, 0}, "daily", utc(2026, 3, 10, 9, 0, 5), D{2026, 3, 11, 9, 0}},
      {"daily over a month end", {2026, 2, 28, 9, 0}, "daily", utc(2026, 2, 28, 9, 1), D{2026, 3, 1, 9, 0}},
      {"weekly", {2026, 3, 10, 9, 0}, "weekly", utc(2026, 3, 10, 9, 1), D{2026, 3, 17, 9, 0}},
      {"weekly over a year end", {2026, 12, 29, 18, 30}, "weekly", utc(2026, 12, 29, 18, 30), D{2027, 1, 5, 18, 30}},
      {"monthly", {2026, 3, 15, 9, 0}, "monthly", utc(2026, 3, 15, 9, 1), D{2026, 4, 15, 9, 0}},
      {"monthly over a year end", {2026, 12, 31, 9, 0}, "monthly", utc(2026, 12, 31, 9, 1), D{2027, 1, 31, 9, 0}},
      {"31 January rolls into March", {2026, 1, 31, 9, 0}, "monthly", utc(2026, 1, 31, 9, 1), D{2026, 3, 3, 9, 0}},
      {"31 January in a leap year", {2028, 1, 31, 9, 0}, "monthly", utc(2028, 1, 31, 9, 1), D{2028, 3, 2, 9, 0}},
      {"the rolled-over day stays", {2026, 3, 3, 9, 0}, "monthly", utc(2026, 3, 3, 9, 1), D{2026, 4, 3, 9, 0}},
      {"31 March rolls into May", {2026, 3, 31, 9, 0}, "monthly", utc(2026, 3, 31, 9, 1), D{2026, 5, 1, 9, 0}},
      {"steps past every missed occurrence", {2026, 3, 9, 9, 0}, "daily", utc(2026, 3, 10, 10, 0), D{2026, 3, 11, 9, 0}},
      {"months missed while closed", {2026, 1, 31, 9, 0}, "monthly", utc(2026, 3, 20), D{2026, 4, 3, 9, 0}},
      {"an occurrence exactly at now is not after it", {2026, 3, 9, 9, 0}, "daily", utc(2026, 3, 10, 9, 0), D{2026, 3, 11, 9, 0}},
      {"none", {2026, 3, 10, 9, 0}, "none", utc(2026, 3, 10, 9, 1), std::nullopt},
      {"empty", {2026, 3, 10, 9, 0}, "", utc(2026, 3, 10, 9, 1), std::nullopt},
      {"capitalised", {2026, 3, 10, 9, 0}, "Daily", utc(2026, 3, 10, 9, 1), std::nullopt},
      {"yearly", {2026, 3, 10, 9, 0}, "yearly", utc(2026, 3, 10, 9, 1), std::nullopt},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(nextOccurrence(c.due, c.repeat, c.now), c.expected) << c.name;
}

// Calendar steps keep the wall-clock time, so across a daylight-saving change
// the instants are 23 or 25 hours apart.
TEST(NextOccurrence, KeepsTheWallClockAcrossDaylightSaving) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  struct Case {
    const char* name;
    LocalDateTime due;
    const char* repeat;
    LocalDateTime expected;
    // Checked apart from the fields, as they look alike on both sides of the change. 09:00 on 28
    // March is 08:00 UTC and 09:00 on 29 March is 07:00 UTC, 23 hours later; in autumn 07:00 UTC
    // is followed by 08:00 UTC, 25 hours later.
    TimePoint expectedInstant;
  };
  const Case cases[] = {
      {"spring, daily", {2026, 3, 28, 9, 0}, "daily", {2026, 3, 29, 9, 0}, utc(2026, 3, 29, 7)},
      {"autumn, daily", {2026, 10, 24, 9, 0}, "daily", {2026, 10, 25, 9, 0}, utc(2026, 10, 25, 8)},
      {"spring, weekly", {2026, 3, 25, 9, 0}, "weekly", {2026, 4, 1, 9, 0}, utc(2026, 4, 1, 7)},
      {"spring, monthly", {2026, 3, 15, 9, 0}, "monthly", {2026, 4, 15, 9, 0}, utc(2026, 4, 15, 7)},
  };
  for (const auto& c : cases) {
    // Now is the due moment itself, so exactly one step is expected.
    auto next = nextOccurrence(c.due, c.repeat, toInstant(c.due));
    // An empty result never equals a value, so once this holds next can be dereferenced.
    ASSERT_EQ(next, c.expected) << c.name;
    EXPECT_EQ(toInstant(*next), c.expectedInstant) << c.name;
  }
}

// 02:30 does not exist in Berlin on 29 March. That occurrence still gets an
// instant, and the series carries on at 02:30 rather than wherever mktime put it.
TEST(NextOccurrence, AStepIntoTheSpringGapKeepsTheStoredWallClock) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  const LocalDateTime inGap{2026, 3, 29, 2, 30};
  // 01:30 UTC on 28 March is 02:30 in Berlin, the due moment itself, so the single step lands in
  // the gap.
  EXPECT_EQ(nextOccurrence({2026, 3, 28, 2, 30}, "daily", utc(2026, 3, 28, 1, 30)), inGap);
  // The gap time only serves as now here. The step starts from the stored 02:30, so the result
  // does not depend on which side of the gap toInstant chose.
  auto after = nextOccurrence(inGap, "daily", toInstant(inGap));
  EXPECT_EQ(after, (LocalDateTime{2026, 3, 30, 2, 30}));
  // Summer time is two hours ahead of UTC, so 02:30 on 30 March is 00:30 UTC.
  EXPECT_EQ(toInstant(*after), utc(2026, 3, 30, 0, 30));
}

}  // namespace
}  // namespace corvella
