#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "core/result.h"
#include "import/import_notes.h"

namespace corvella {

// Runs an import for the window or the command line: one at a time, with
// "exchange-progress" events (task "import-notes") and "data-imported" once
// stored. `progress` also gets every step (the command line prints them).
Result<ImportReport> importNotesInto(App& app, const ImportRequest& request,
                                     const std::function<void(std::size_t, std::size_t)>& progress = {});

// Asks the running import to stop; it stores nothing. False when none runs.
bool cancelImport();

// Bound operations. `ImportNotesDialog` shows a file ("file": .enex files, Notion's .zip)
// or folder ("folder") dialog and imports what was chosen; `ImportNotesPath`
// imports a path the window was handed (a dropped file). `format` is
// "" (tell from the content), "enex", "vault", "keep" or "notion". Both answer the report, or
// null when the dialog was cancelled.
Result<nlohmann::json> ImportNotesDialog(App& app, const std::string& kind, const std::string& format);
Result<nlohmann::json> ImportNotesPath(App& app, const std::string& path, const std::string& format);

}  // namespace corvella
