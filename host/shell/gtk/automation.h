#pragma once

#include <webkit2/webkit2.h>

namespace corvella {

// Whether this run may be driven by WebKitWebDriver (CORVELLA_AUTOMATION=1).
bool automationRequested();

// Lets a WebDriver session drive `view`, the application's own web view,
// rather than a browser window of its own.
void allowAutomation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace corvella
