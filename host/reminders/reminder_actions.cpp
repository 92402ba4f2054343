#include "reminders/reminder_actions.h"

#include <ctime>

namespace corvella {

void SnoozeReminder(App& app, const std::string& id, std::int64_t minutes) {
  auto db = app.db();
  if (!db) return;
  std::time_t due = std::chrono::system_clock::to_time_t(app.clock().now()) + minutes * 60;
  std::tm local{};
  localtime_r(&due, &local);
  char date[16], time[8];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H:%M", &local);
  (void)db->run(
      "UPDATE reminders SET date = ?, time = ?, notified_at = NULL, completed = 0 WHERE id = ?",
      {std::string(date), std::string(time), id});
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
