#pragma once

#include <string>
#include <vector>

#include "app/app.h"

namespace corvella {

// Start-up hook, run once on a task of its own after the window exists: opens
// the database (an error here must end the process), restores the stored
// place and maximised state, starts the background tasks and acts on the
// process's own launch links.
Result<void> startup(App& app, Shell& shell, const std::vector<std::string>& ownArgs);

// Before-quit hook: remembers the window's size and place. A full-screen
// window counts as maximised; while the compact capture box shows, the
// geometry it replaced is what is stored.
void beforeQuit(App& app);

// Stops the services start-up began (the sync service, the clipper, the
// reminder scheduler: newest first), then the worker pool, and waits for
// them. Idempotent; once it has begun no service starts.
void stopBackgroundWork(App& app);

// Shut-down hook: stops what still runs, then closes the database.
void shutdown(App& app);

// Second-launch hook: the arguments a second start forwarded to this one.
void secondLaunch(App& app, const std::vector<std::string>& args);

}  // namespace corvella
