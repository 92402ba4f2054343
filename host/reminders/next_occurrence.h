#pragma once

#include <optional>
#include <string_view>

#include "core/local_time.h"

namespace corvella {

// The first occurrence of a repeating reminder after `now`: steps of one day
// ("daily"), seven days ("weekly") or one month ("monthly") on the local
// calendar, keeping the wall-clock time. Any other repeat value (matched
// exactly, case included) means a one-off, which has no next occurrence.
//
// A month step keeps the day number; a day the new month lacks rolls over by
// the surplus days (31 January -> 3 March, 2 March in a leap year), and the
// rolled-over day is the base of the following step (-> 3 April).
std::optional<LocalDateTime> nextOccurrence(const LocalDateTime& due, std::string_view repeat,
                                            TimePoint now);

// True for the three repeat values that have a next occurrence.
bool isRepeating(std::string_view repeat);

}  // namespace corvella
