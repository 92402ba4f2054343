#pragma once

#include <webkit2/webkit2.h>

#include "app/app.h"

namespace corvella {

// Injects window.corvellaHost at document start and answers its calls: each
// call runs its bound operation on a thread of its own, and the answer goes
// back to the page from the main thread.
void installHostBridge(WebKitUserContentManager* manager, App& app);

}  // namespace corvella
