#pragma once

#include <string>
#include <vector>

#include "core/local_time.h"
#include "core/result.h"
#include "db/database.h"

namespace corvella {

// A reminder whose time has come, as one pass read it.
struct DueReminder {
  std::string id;
  std::string text;
  std::string repeat;
  std::string date;  // the stored texts, so an update can tell whether the row moved since
  std::string time;
  LocalDateTime wall{};  // date and time as read
  TimePoint due{};       // their instant in the local zone
};

// What one pass does with the pending reminders, each list in database order.
struct PassPlan {
  std::vector<DueReminder> due;      // at most kLateness late: announce
  std::vector<DueReminder> catchUp;  // later than that, on the first pass: announce
  std::vector<DueReminder> late;     // later than that, repeating, later passes: announce late
};

// How late a reminder may be when a pass after the first sees it and still be announced.
inline constexpr std::chrono::seconds kLateness{120};

// Reads every reminder that is not completed and sorts out the ones due at
// `now`. Rows whose date or time does not parse, that are not due yet, or whose
// occurrence was already announced are left out; so is a one-off found too
// late outside the first pass (the next start announces it). Fails only when
// the table cannot be read.
Result<PassPlan> planPass(Database& db, TimePoint now, bool firstCheck);

}  // namespace corvella
