#pragma once

#include <webkit2/webkit2.h>

#include "app/app.h"
#include "shell/desktop/event_mailbox.h"
#include "shell/desktop/page_calls.h"

namespace corvella {

// What the page's bridge talks to: the app its calls run against, the host
// events waiting for it, the calls still running, and the view whose own page
// alone may call.
struct HostBridge {
  explicit HostBridge(App& app) : app(app) {}
  App& app;
  EventMailbox mailbox;
  PageCalls calls;
  WebKitWebView* view = nullptr;
};

// Injects window.corvellaHost at document start and answers its calls: each
// call runs its bound operation on the App's worker pool, and the answer goes
// back to the page from the main thread. Host events reach the page as
// answers to its questions on the events handler. Messages from any page but
// the UI's own are refused. `bridge` must outlive the manager.
void installHostBridge(WebKitUserContentManager* manager, HostBridge& bridge);

}  // namespace corvella
