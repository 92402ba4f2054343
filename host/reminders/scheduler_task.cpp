#include "reminders/scheduler_task.h"

#include <map>
#include <memory>
#include <mutex>

#include "reminders/scheduler.h"

namespace corvella {
namespace {

// One scheduler per App; App itself does not know about reminders.
struct Running {
  std::mutex mutex;
  std::map<App*, std::unique_ptr<ReminderScheduler>> schedulers;
};

Running& running() {
  static Running instance;  // its destructor stops whatever still runs at exit
  return instance;
}

}  // namespace

void startReminderScheduler(App& app, std::chrono::milliseconds firstDelay) {
  {
    auto& r = running();
    std::lock_guard lock(r.mutex);
    auto& scheduler = r.schedulers[&app];
    if (scheduler) return;
    scheduler = std::make_unique<ReminderScheduler>(app, nullptr, firstDelay);
    scheduler->start();
  }
  app.addStopper([&app] { stopReminderScheduler(app); });
}

void stopReminderScheduler(App& app) {
  std::unique_ptr<ReminderScheduler> scheduler;
  {
    auto& r = running();
    std::lock_guard lock(r.mutex);
    auto found = r.schedulers.find(&app);
    if (found == r.schedulers.end()) return;
    scheduler = std::move(found->second);
    r.schedulers.erase(found);
  }
  scheduler.reset();  // stops and joins outside the lock
}

}  // namespace corvella
