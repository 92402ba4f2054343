#pragma once

#include "app/app.h"
#include "reminders/scheduler.h"

namespace corvella {

// Starts the one reminder scheduler of `app` on a thread of its own, its first
// pass after `firstDelay`, held by app.services() until shut-down stops it.
// Called by start-up once the database is open and the window context is set.
// A second call for the same App does nothing, and so does a call once
// shut-down has begun.
void startReminderScheduler(App& app,
                            std::chrono::milliseconds firstDelay = ReminderScheduler::kFirstDelay);

}  // namespace corvella
