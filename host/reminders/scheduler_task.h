#pragma once

#include "app/app.h"
#include "reminders/scheduler.h"

namespace corvella {

// Starts the one reminder scheduler of `app` on a thread of its own, its first
// pass after `firstDelay`; the App's background-task stop ends it. Called by
// start-up once the database is open and the window context is set. A second
// call for the same App does nothing.
void startReminderScheduler(
    App& app, std::chrono::milliseconds firstDelay = ReminderScheduler::kFirstDelay);

// Ends the scheduler of `app` and waits for its thread, so that no pass outlives
// the App (the shut-down hook, and tests that end an App). Nothing when none runs.
void stopReminderScheduler(App& app);

}  // namespace corvella
