/*
 * Checks conversions between text and time: a typed date and minute into calendar fields, a moment
 * into a local stamp and date, and an RFC 3339 stamp back into a moment. Both parsers answer bad
 * input with an empty optional, so accepted and refused texts share one table per test. The stamp
 * test also feeds what was written back through the parser, which ties the two directions
 * together.
 */
#include "core/local_time.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

using testing::utc;

TEST(LocalTime, ReadsOnlyWellFormedDatesAndMinutes) {
  struct Case {
    const char* date;
    const char* time;
    std::optional<LocalDateTime> expected;
  };
  // The hour may have one digit, but minutes, months and days need two, so "9:05" is read while
  // "9:5" and "2026-3-10" are refused. Blanks and signs are refused too: the parser does not trim
  // for its caller.
  const Case cases[] = {
      {"2026-03-10", "09:05", LocalDateTime{2026, 3, 10, 9, 5}},
      {"2026-03-10", "9:05", LocalDateTime{2026, 3, 10, 9, 5}},
      {"2028-02-29", "23:59", LocalDateTime{2028, 2, 29, 23, 59}},
      {"2026-03-10", "00:00", LocalDateTime{2026, 3, 10, 0, 0}},
      {"2026-03-10", "09:00:00", std::nullopt},  // seconds
      {"2026-02-30", "09:00", std::nullopt},     // no such day
      {"2026-02-29", "09:00", std::nullopt},     // not a leap year
      {"2026-13-01", "09:00", std::nullopt},
      {"2026-03-10", "24:00", std::nullopt},
      {"2026-03-10", "09:60", std::nullopt},
      {"2026-03-10", "9:5", std::nullopt},
      {"2026-03-10", "123:00", std::nullopt},
      {"2026-3-10", "09:00", std::nullopt},
      {"10.03.2026", "09:00", std::nullopt},
      {" 2026-03-10", "09:00", std::nullopt},
      {"2026-03-10", "09:00 ", std::nullopt},
      {"2026-03-10", "+9:00", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseLocalDateTime(c.date, c.time), c.expected) << c.date << " " << c.time;
}

// Stamps and file names carry the user's calendar, which is not UTC's near midnight.
TEST(LocalTime, StampsAndDatesAreTheZones) {
  struct Case {
    const char* zone;
    TimePoint at;
    const char* stamp;
    const char* date;
  };
  const Case cases[] = {
      {"Europe/Berlin", utc(2026, 3, 5, 8, 30, 12), "2026-03-05T09:30:12+01:00", "2026-03-05"},
      {"Europe/Berlin", utc(2026, 7, 5, 8, 30, 12), "2026-07-05T10:30:12+02:00", "2026-07-05"},
      {"Europe/Berlin", utc(2026, 3, 10, 23, 30), "2026-03-11T00:30:00+01:00", "2026-03-11"},
      {"America/New_York", utc(2026, 3, 10, 3), "2026-03-09T23:00:00-04:00", "2026-03-09"},
      {"America/St_Johns", utc(2026, 1, 5, 12), "2026-01-05T08:30:00-03:30", "2026-01-05"},
      {"UTC", utc(2026, 3, 5, 8, 30, 12) + std::chrono::milliseconds(900), "2026-03-05T08:30:12Z",
       "2026-03-05"},
  };
  for (const auto& c : cases) {
    // The formatting calls take no zone argument, so the process time zone must be set before them
    // and hold for the whole iteration.
    testing::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(formatLocalRFC3339(c.at), c.stamp) << c.zone;
    EXPECT_EQ(localDate(c.at), c.date) << c.stamp;
    // A stamp holds whole seconds, so the moment is rounded down first: 12.9 seconds is written as
    // 12 and reads back as 12. The offset lets a local stamp return to UTC, as 00:30 on 11 March
    // at +01:00 is 23:30 on 10 March.
    EXPECT_EQ(parseRFC3339(c.stamp), std::chrono::floor<std::chrono::seconds>(c.at)) << c.stamp;
  }
}

TEST(LocalTime, ReadsRfc3339WithOffsetsAndFractions) {
  struct Case {
    const char* text;
    std::optional<TimePoint> expected;
  };
  // An offset is subtracted to reach UTC, so 09:30:12-05:00 is 14:30:12. The refusals show that
  // the T, the seconds, a zone, the colon in its offset and a digit after the decimal point are
  // all required.
  const Case cases[] = {
      {"2026-03-05T09:30:12Z", utc(2026, 3, 5, 9, 30, 12)},
      {"2026-03-05T09:30:12-05:00", utc(2026, 3, 5, 14, 30, 12)},
      {"2026-03-05T09:30:12.250Z", utc(2026, 3, 5, 9, 30, 12) + std::chrono::milliseconds(250)},
      {"2026-03-05 09:30:12Z", std::nullopt},
      {"2026-03-05T09:30Z", std::nullopt},
      {"2026-03-05T09:30:12", std::nullopt},
      {"2026-03-05T09:30:12+0100", std::nullopt},
      {"2026-02-30T09:30:12Z", std::nullopt},
      {"2026-03-05T09:30:12.Z", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseRFC3339(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace corvella
