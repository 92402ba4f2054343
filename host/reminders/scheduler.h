#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "app/app.h"
#include "reminders/due_reminders.h"

namespace corvella {

// Watches the reminders table and announces each reminder when its time comes:
// the window to the front in full screen with "reminder-alert" and
// "reminder-due", or a toast when there is no window yet. The rows are the
// whole state; the scheduler keeps only whether its first pass is done, and
// that first pass also announces what came due while the program was not
// running. "Now" comes from app.clock(); dates and times are read and written
// in the process's local time zone (TZ).
class ReminderScheduler {
 public:
  // Waits `delay`; false ends the loop. The default waits on stop().
  using Wait = std::function<bool(std::chrono::milliseconds delay)>;
  static constexpr std::chrono::seconds kFirstDelay{8};
  static constexpr std::chrono::seconds kInterval{30};

  explicit ReminderScheduler(App& app, Wait wait = nullptr,
                             std::chrono::milliseconds firstDelay = kFirstDelay);
  ~ReminderScheduler();
  ReminderScheduler(const ReminderScheduler&) = delete;
  ReminderScheduler& operator=(const ReminderScheduler&) = delete;

  // Runs `run` on a thread of its own; stop() ends it and waits for it.
  void start();
  void stop();

  // The first pass after kFirstDelay, then one every kInterval until stopped.
  void run();
  // One pass over the table.
  void check();
  bool firstCheck() const { return firstCheck_; }

 private:
  void fire(TimePoint now, const DueReminder& reminder);
  void settle(TimePoint now, const DueReminder& reminder);
  bool sleep(std::chrono::milliseconds delay);

  App& app_;
  Wait wait_;
  const std::chrono::milliseconds firstDelay_;
  bool firstCheck_ = true;  // read and written only by the task that runs the passes

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace corvella
