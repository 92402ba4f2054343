#include "reminders/next_occurrence.h"

#include <chrono>

namespace corvella {
namespace {

using namespace std::chrono;

enum class Step { kDay, kWeek, kMonth };

std::optional<Step> stepOf(std::string_view repeat) {
  if (repeat == "daily") return Step::kDay;
  if (repeat == "weekly") return Step::kWeek;
  if (repeat == "monthly") return Step::kMonth;
  return std::nullopt;
}

// Works on the date fields only, so the hour and minute stay as they are
// whatever daylight-saving change lies in between.
LocalDateTime advance(LocalDateTime t, Step step) {
  const year_month start{year{t.year}, month{static_cast<unsigned>(t.month)}};
  sys_days date;
  if (step == Step::kMonth) {
    const year_month next = start + months{1};
    date = sys_days{next / day{1}} + days{t.day - 1};  // surplus days roll into the next month
  } else {
    date = sys_days{start / day{1}} + days{t.day - 1} + days{step == Step::kWeek ? 7 : 1};
  }
  const year_month_day ymd{date};
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  return t;
}

}  // namespace

bool isRepeating(std::string_view repeat) {
  return stepOf(repeat).has_value();
}

std::optional<LocalDateTime> nextOccurrence(const LocalDateTime& due, std::string_view repeat,
                                            TimePoint now) {
  const auto step = stepOf(repeat);
  if (!step) return std::nullopt;
  LocalDateTime t = advance(due, *step);
  while (toInstant(t) <= now) t = advance(t, *step);
  return t;
}

}  // namespace corvella
