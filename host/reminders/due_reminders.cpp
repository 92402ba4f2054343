#include "reminders/due_reminders.h"

#include "reminders/next_occurrence.h"

namespace corvella {
namespace {

// True when `notifiedAt` records an announcement of the occurrence due at `due`.
// A stamp that does not parse counts as no announcement.
bool alreadyAnnounced(std::string_view notifiedAt, TimePoint due) {
  if (notifiedAt.empty()) return false;
  auto stamp = parseRFC3339(notifiedAt);
  return stamp && *stamp >= due;
}

}  // namespace

Result<PassPlan> planPass(Database& db, TimePoint now, bool firstCheck) {
  CV_ASSIGN(
      rows,
      db.query("SELECT id, text, date, time, repeat, COALESCE(notified_at, '') FROM reminders "
               "WHERE completed = 0"));

  PassPlan plan;
  while (true) {
    CV_ASSIGN(more, rows.step());
    if (!more) break;

    DueReminder r{.id = std::string(rows.columnText(0)),
                  .text = std::string(rows.columnText(1)),
                  .repeat = std::string(rows.columnText(4)),
                  .date = std::string(rows.columnText(2)),
                  .time = std::string(rows.columnText(3))};
    auto wall = parseLocalDateTime(r.date, r.time);
    if (!wall) continue;  // never announced, never an error
    r.wall = *wall;
    r.due = toInstant(r.wall);
    if (now < r.due || alreadyAnnounced(rows.columnText(5), r.due)) continue;

    if (now - r.due <= kLateness)
      plan.due.push_back(std::move(r));
    else if (firstCheck)
      plan.catchUp.push_back(std::move(r));
    else if (isRepeating(r.repeat))
      plan.late.push_back(std::move(r));
  }
  return plan;
}

}  // namespace corvella
