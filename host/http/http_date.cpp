/*
 * Converts between time_t and HTTP date text, always in UTC. parseHttpDate tries three sscanf
 * patterns in turn, and the first that matches the entire text passes its fields to toTime, which
 * checks their ranges and builds the time.
 */
#include "http/http_date.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace corvella {
namespace {

// Names are spelled out here because strftime and strptime follow the locale,
// which a desktop program sets from the user's environment.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int monthIndex(const char* name) {
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (std::strcmp(name, kMonths[i]) == 0) return static_cast<int>(i);
  return -1;
}

// Second 60 is let through for leap seconds, and timegm carries it into the next minute. Days are
// checked only against 31, so 31 Feb rolls over into March.
std::optional<std::time_t> toTime(int year, const char* month, int day, int h, int m, int s) {
  const int mon = monthIndex(month);
  if (mon < 0 || day < 1 || day > 31 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 60 ||
      year < 1900)
    return std::nullopt;
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = mon;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  // timegm reads the fields as UTC, where mktime would apply the local time zone.
  return timegm(&t);
}

}  // namespace

std::string formatHttpDate(std::time_t t) {
  std::tm u{};
  gmtime_r(&t, &u);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[u.tm_wday], u.tm_mday,
                kMonths[u.tm_mon], u.tm_year + 1900, u.tm_hour, u.tm_min, u.tm_sec);
  return buf;
}

std::optional<std::time_t> parseHttpDate(std::string_view text) {
  const std::string s(text);
  char month[4] = {};
  int day = 0, year = 0, h = 0, m = 0, sec = 0, used = 0;
  // %n is stored only once all before it has matched, and is not counted as a field. Comparing it
  // with the length rejects a missing "GMT" as well as trailing text.
  auto whole = [&](int fields, int want) {
    return fields == want && used == static_cast<int>(s.size());
  };
  if (whole(std::sscanf(s.c_str(), "%*3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d GMT%n", &day, month,
                        &year, &h, &m, &sec, &used),
            6))
    return toTime(year, month, day, h, m, sec);
  used = 0;
  // Two-digit years below 70 belong to the 2000s: 94 becomes 1994 and 37 becomes 2037.
  if (whole(std::sscanf(s.c_str(), "%*[A-Za-z], %2d-%3[A-Za-z]-%2d %2d:%2d:%2d GMT%n", &day, month,
                        &year, &h, &m, &sec, &used),
            6))
    return toTime(year < 70 ? 2000 + year : 1900 + year, month, day, h, m, sec);
  used = 0;
  if (whole(std::sscanf(s.c_str(), "%*3[A-Za-z] %3[A-Za-z] %2d %2d:%2d:%2d %4d%n", month, &day, &h,
                        &m, &sec, &year, &used),
            6))
    return toTime(year, month, day, h, m, sec);
  return std::nullopt;
}

}  // namespace corvella
