#pragma once

#include <functional>

#include "app/app.h"

namespace corvella {

// The desktop program's quit, on the main thread: the before-quit hook, then
// the main loop closes to other threads (so none of them can be left waiting
// on it), the background work stops and is waited for, and `endLoop` ends
// the loop. The shut-down hook closes the database after that.
void quitOnMainThread(App& app, const std::function<void()>& endLoop);

}  // namespace corvella
