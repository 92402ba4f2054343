/*
 * Carries out the user's choice on a reminder. Snoozing and completing each update one row by id
 * and then announce the change; closing the alert touches only the window.
 */
#include "reminders/reminder_actions.h"

#include <algorithm>

#include "core/local_time.h"

namespace corvella {

void SnoozeReminder(App& app, const std::string& id, std::int64_t minutes) {
  auto db = app.db();
  if (!db) return;
  // Clamped before any arithmetic: nanoseconds overflow past about 150,000 years of minutes.
  minutes = std::clamp<std::int64_t>(minutes, 0, kMaxSnoozeMinutes);
  const LocalDateTime due = toLocal(app.clock().now() + std::chrono::minutes(minutes));
  (void)db->run(
      "UPDATE reminders SET date = ?, time = ?, notified_at = NULL, completed = 0 WHERE id = ?",
      {dateText(due), timeText(due), id});
  // Sent even if the update failed or matched no row, so it tells listeners to read again, not
  // that something changed.
  app.emit("reminders-changed");
}

void CompleteReminder(App& app, const std::string& id) {
  auto db = app.db();
  if (!db) return;
  (void)db->run("UPDATE reminders SET completed = 1 WHERE id = ?", {id});
  app.emit("reminders-changed");
}

void CloseReminderAlert(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return;
  shell->setFullScreen(false);
  shell->setAlwaysOnTop(false);
}

}  // namespace corvella
