#pragma once

#include <webkit2/webkit2.h>

#include "embedded_ui/ui_server.h"
#include "core/worker_pool.h"

namespace corvella {

// The page's own scheme: app://localhost/ serves the embedded UI files, then
// stored attachments, then index.html for the UI's paths.
inline constexpr const char* kUiScheme = "app";
inline constexpr const char* kUiOrigin = "app://localhost";
inline constexpr const char* kUiHome = "app://localhost/";

// Answers the scheme from `server` on `workers`; both must outlive the
// context. The scheme counts as secure and CORS-enabled, so module scripts and
// fetch work; not as local, which would open file: addresses to the page.
void registerUiScheme(WebKitWebContext* context, const UiServer& server, WorkerPool& workers);

}  // namespace corvella
