#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"

namespace corvella {

// A wall-clock minute on the local calendar, as a reminder's `date` and `time`
// columns hold it. Every conversion uses the process's local time zone (TZ).
struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// Reads "YYYY-MM-DD" and "HH:MM" (a one-digit hour is accepted); nothing when
// either does not parse or names an impossible date, hour or minute.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view date, std::string_view time);

// The instant of a wall-clock minute in the local zone. A minute that a
// daylight-saving change skips is resolved the way mktime does (moved on by
// the length of the gap).
TimePoint toInstant(const LocalDateTime& local);

// The local wall-clock minute of an instant; seconds are dropped.
LocalDateTime toLocal(TimePoint t);

std::string dateText(const LocalDateTime& local);  // "2026-03-05"
std::string timeText(const LocalDateTime& local);  // "09:30"

// The local calendar date of an instant ("2026-03-05"), as file names carry it.
std::string localDate(TimePoint t);

// RFC 3339 with the local offset and whole seconds ("2026-03-05T09:30:12+01:00",
// "Z" when the offset is zero).
std::string formatLocalRFC3339(TimePoint t);

// Reads RFC 3339 with "Z" or a numeric offset and optional fractional seconds.
std::optional<TimePoint> parseRFC3339(std::string_view text);

}  // namespace corvella
