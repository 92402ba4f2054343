#include "reminders/scheduler_task.h"

#include <memory>

namespace corvella {

void startReminderScheduler(App& app, std::chrono::milliseconds firstDelay) {
  if (app.services().find<ReminderScheduler>()) return;
  auto made = std::make_shared<ReminderScheduler>(app, nullptr, firstDelay);
  // Started only once held: a scheduler another call made first, or one made
  // while the program quits, ends with `made` unstarted.
  if (app.services().add(made) == made) made->start();
}

}  // namespace corvella
