/*
 * Converts between calendar text, wall-clock minutes and instants. The parsers check the fixed
 * positions first, read each number through digits() and let validDate() judge the date, so
 * malformed text ends as an empty optional. mktime and localtime_r bring in the process's time
 * zone for toInstant(), toLocal() and formatLocalRFC3339(), while parseRFC3339() relies only on
 * the offset written in the text.
 */
#include "core/local_time.h"

#include <cstdio>
#include <ctime>

namespace corvella {
namespace {

using namespace std::chrono;

// Reads exactly `count` decimal digits at `pos`.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t count) {
  // Refusing a short text here keeps the indexes below inside the view.
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool validDate(int y, int m, int d) {
  // ok() knows month lengths and leap years: 2024-02-29 passes, 2026-02-29 does not.
  return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}
      .ok();
}

std::string twoDigits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

}  // namespace

std::optional<LocalDateTime> parseLocalDateTime(std::string_view date, std::string_view time) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  auto y = digits(date, 0, 4), mo = digits(date, 5, 2), d = digits(date, 8, 2);
  if (!y || !mo || !d || !validDate(*y, *mo, *d)) return std::nullopt;

  // "9:30" has its colon at 1 and "09:30" at 2; a missing colon gives npos, which is neither.
  const std::size_t colon = time.find(':');
  if (colon != 1 && colon != 2) return std::nullopt;
  if (time.size() != colon + 3) return std::nullopt;  // also refuses seconds
  auto h = digits(time, 0, colon), mi = digits(time, colon + 1, 2);
  if (!h || !mi || *h > 23 || *mi > 59) return std::nullopt;
  return LocalDateTime{*y, *mo, *d, *h, *mi};
}

TimePoint toInstant(const LocalDateTime& local) {
  std::tm fields{};
  fields.tm_year = local.year - 1900;
  fields.tm_mon = local.month - 1;
  fields.tm_mday = local.day;
  fields.tm_hour = local.hour;
  fields.tm_min = local.minute;
  fields.tm_isdst = -1;  // let the zone decide whether daylight-saving time applies
  return system_clock::from_time_t(std::mktime(&fields));
}

LocalDateTime toLocal(TimePoint t) {
  // floor rounds towards the past, also before 1970: half a second before the epoch becomes -1,
  // where truncation would give 0 and so the next UTC day.
  const std::time_t secs = system_clock::to_time_t(floor<seconds>(t));
  std::tm fields{};
  localtime_r(&secs, &fields);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min};
}

std::string dateText(const LocalDateTime& local) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.year, local.month, local.day);
  return buf;
}

std::string timeText(const LocalDateTime& local) {
  return twoDigits(local.hour) + ":" + twoDigits(local.minute);
}

std::string localDate(TimePoint t) {
  return dateText(toLocal(t));
}

std::string formatLocalRFC3339(TimePoint t) {
  const std::time_t secs = system_clock::to_time_t(floor<seconds>(t));
  std::tm fields{};
  localtime_r(&secs, &fields);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &fields);
  const long offset = fields.tm_gmtoff / 60;  // minutes east of UTC
  if (offset == 0) return std::string(buf) + "Z";
  // The sign is split off because / and % would both keep it: -210 minutes becomes 210, then 3 and
  // 30, written "-03:30".
  const long magnitude = offset < 0 ? -offset : offset;
  return std::string(buf) + (offset < 0 ? "-" : "+") + twoDigits(static_cast<int>(magnitude / 60)) +
         ":" + twoDigits(static_cast<int>(magnitude % 60));
}

std::optional<TimePoint> parseRFC3339(std::string_view text) {
  // The shortest form, "2026-03-05T09:30:12Z", has 20 characters; testing the size first makes the
  // fixed indexes valid, text[19] included.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[13] != ':' || text[16] != ':' ||
      (text[10] != 'T' && text[10] != 't'))
    return std::nullopt;
  auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
  auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s || !validDate(*y, *mo, *d) || *h > 23 || *mi > 59 ||
      *s > 59)
    return std::nullopt;

  std::size_t pos = 19;
  nanoseconds fraction{0};
  if (text[pos] == '.') {
    const std::size_t start = ++pos;
    // The first digit counts 100,000,000 ns, so ".25" gives 200,000,000 + 50,000,000. After nine
    // digits the scale is 0 and further digits are consumed without effect.
    long long scale = 100'000'000;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      fraction += nanoseconds((text[pos] - '0') * scale);
      scale /= 10;
      ++pos;
    }
    if (pos == start) return std::nullopt;
  }

  minutes offset{0};
  // The whole remainder has to be the zone, so trailing text is refused, and so is a missing zone.
  const std::string_view zone = text.substr(pos);
  if (zone == "Z" || zone == "z") {
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    auto oh = digits(zone, 1, 2), om = digits(zone, 4, 2);
    if (!oh || !om || *oh > 23 || *om > 59) return std::nullopt;
    offset = minutes(*oh * 60 + *om);
    if (zone[0] == '-') offset = -offset;
  } else {
    return std::nullopt;
  }

  const sys_days days{year{*y} / month{static_cast<unsigned>(*mo)} /
                      day{static_cast<unsigned>(*d)}};
  // sys_days counts in UTC, so subtracting the offset turns the written wall time into the
  // instant: 09:30 at +01:00 is 08:30 UTC.
  const auto wall = days + hours(*h) + minutes(*mi) + seconds(*s);
  return time_point_cast<TimePoint::duration>(wall - offset + fraction);
}

}  // namespace corvella
