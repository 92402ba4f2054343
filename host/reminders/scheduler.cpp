#include "reminders/scheduler.h"

#include "reminders/next_occurrence.h"

namespace corvella {

ReminderScheduler::ReminderScheduler(App& app, Wait wait, std::chrono::milliseconds firstDelay)
    : app_(app), wait_(std::move(wait)), firstDelay_(firstDelay) {}

ReminderScheduler::~ReminderScheduler() {
  stop();
}

void ReminderScheduler::start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { run(); });
}

void ReminderScheduler::stop() {
  std::thread running;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // From the scheduler's own thread (an injected wait) the flag is enough.
    if (thread_.get_id() != std::this_thread::get_id()) running = std::move(thread_);
  }
  wake_.notify_all();
  if (running.joinable()) running.join();
}

void ReminderScheduler::run() {
  if (!sleep(firstDelay_)) return;
  check();
  while (sleep(kInterval)) check();
}

bool ReminderScheduler::sleep(std::chrono::milliseconds delay) {
  if (wait_ && !wait_(delay)) return false;
  std::unique_lock lock(mutex_);
  if (!wait_) wake_.wait_for(lock, delay, [this] { return stopping_; });
  return !stopping_;
}

void ReminderScheduler::check() {
  auto db = app_.db();
  if (!db) return;
  const TimePoint now = app_.clock().now();
  // The result set is read whole and closed before anything is announced or updated.
  auto plan = planPass(*db, now, firstCheck_);
  if (!plan) return;  // the next pass tries again, still as the first if this one was

  for (const auto& reminder : plan->due) fire(now, reminder);
  for (const auto& reminder : plan->catchUp) fire(now, reminder);
  // A repeating reminder found too late outside the first pass (the machine
  // slept, or it was saved with a time already past) is announced once, late,
  // and moves on, rather than stalling its whole series until the next start.
  for (const auto& reminder : plan->late) fire(now, reminder);
  if (!plan->catchUp.empty() || !plan->late.empty()) app_.emit("reminders-changed");
  firstCheck_ = false;
}

void ReminderScheduler::fire(TimePoint now, const DueReminder& reminder) {
  if (Shell* shell = app_.ctx()) {
    app_.showWindow();
    shell->setAlwaysOnTop(true);
    shell->setFullScreen(true);
    app_.emit(
        "reminder-alert",
        {{"id", reminder.id}, {"text", reminder.text}, {"time", timeText(toLocal(reminder.due))}});
    app_.emit("reminder-due", reminder.id);
  } else {
    app_.notifier().notify(Toast{.appId = "Corvella",
                                 .title = "Corvella reminder",
                                 .body = reminder.text,
                                 .link = "corvella://reminders"});
  }
  settle(now, reminder);
}

// Records the announcement: a repeating reminder moves to its next occurrence,
// a one-off is stamped as announced. The date and time read by the pass guard
// the update, so a snooze or an edit made since is not overwritten. Failures
// are left to the next pass, which works from the table as it then is.
void ReminderScheduler::settle(TimePoint now, const DueReminder& reminder) {
  auto db = app_.db();
  if (!db) return;
  if (auto next = nextOccurrence(reminder.wall, reminder.repeat, now)) {
    (void)db->run(
        "UPDATE reminders SET date = ?, time = ?, notified_at = NULL "
        "WHERE id = ? AND date = ? AND time = ?",
        {dateText(*next), timeText(*next), reminder.id, reminder.date, reminder.time});
  } else {
    (void)db->run("UPDATE reminders SET notified_at = ? WHERE id = ? AND date = ? AND time = ?",
                  {formatLocalRFC3339(now), reminder.id, reminder.date, reminder.time});
  }
}

}  // namespace corvella
