/*
 * Turns time points into UTC timestamp text and back, and steps back by local calendar days.
 */
#include "core/clock.h"

#include <cstdio>
#include <ctime>

namespace corvella {

std::string formatISO(TimePoint t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(t));
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

bool parseISO(const std::string& text, TimePoint& out) {
  std::tm utc{};
  int consumed = 0;
  // %n is not counted among the 6 conversions. `consumed` stays 0 unless the Z matched, and
  // comparing it with the length refuses trailing text.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &utc.tm_year, &utc.tm_mon,
                  &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return false;
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  out = std::chrono::system_clock::from_time_t(timegm(&utc));
  return true;
}

TimePoint localDaysBefore(TimePoint t, int days) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&secs, &local);
  // The day may fall to 0 or below; mktime normalises it, so 1 March less 1 day is the last of
  // February.
  local.tm_mday -= days;
  // Lets mktime work out daylight saving for the new date.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace corvella
