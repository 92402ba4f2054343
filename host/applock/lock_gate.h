#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "app/app.h"

namespace corvella {

// Whether the app lock holds for this run: set and not answered yet. A run
// that finds no lock opens for good; a lock set later is set from an open app.
bool appLockHolds(App& app);

// How long the answer to a wrong password waits when it is the `failures`th
// wrong one in a row: half a second, doubling each time, at most 30 s.
std::chrono::milliseconds lockBackoff(int failures);

// Checks a password against the lock, one guess at a time. A wrong one is
// answered only after lockBackoff (spent in `pause`), so guessing is slow; a
// right one resets the count. Opening the lock for the window is the caller's.
using LockPause = std::function<void(std::chrono::milliseconds)>;
bool checkLockPassword(App& app, std::string_view password, const LockPause& pause = {});

}  // namespace corvella
