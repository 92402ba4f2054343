/*
 * Runs note imports on behalf of the window and the command line. The dialog operation hands the
 * chosen path to the path operation, which turns the format name into a request for
 * importNotesInto; that waits for the database, runs the import and emits its events. Two atomics
 * are the shared state: one admits a single import at a time, the other carries a stop request
 * from cancelImport to the callback the import polls.
 */
#include "import/import_app.h"

#include <atomic>

namespace corvella {

namespace {

std::atomic<bool> running{false};
std::atomic<bool> cancelRequested{false};

// An empty name succeeds with no format, which leaves the choice to detection; an unknown name is
// an error.
Result<std::optional<ImportFormat>> formatNamed(const std::string& name) {
  if (name.empty()) return std::optional<ImportFormat>();
  const auto format = importFormatNamed(name);
  if (!format) return Error{"import: unknown source \"" + name + "\" (enex, vault, keep or notion)"};
  return std::optional<ImportFormat>(format);
}

}  // namespace

Result<ImportReport> importNotesInto(App& app, const ImportRequest& request,
                                     const std::function<void(std::size_t, std::size_t)>& progress) {
  // Testing and setting in one step lets just one of two simultaneous calls through. The loser
  // returns before the guard below exists, so it cannot clear the winner's flag.
  if (running.exchange(true)) return Error{"import: another import is running"};
  // A request left over from an earlier import would otherwise stop this one.
  cancelRequested = false;
  // Clears the flag on every way out, early errors included; without it one failed import would
  // block all later ones.
  struct Done {
    ~Done() { running = false; }
  } done;
  auto db = app.waitForDatabase();
  if (!db) return wrap("import: ", db.error());
  ImportSink follow;
  follow.cancelled = [] { return cancelRequested.load(); };
  // A source reports after every note; the window and the terminal hear of each whole percent.
  std::size_t shownPercent = 101;
  follow.progress = [&](std::size_t doneSoFar, std::size_t total) {
    // Whole division: 3 of 200 gives 1, 4 of 200 gives 2. A total of zero counts as 100 to avoid
    // dividing by it, and the starting value of 101 lets the first report through whatever its
    // percent.
    const std::size_t percent = total == 0 ? 100 : doneSoFar * 100 / total;
    if (percent == shownPercent) return;
    shownPercent = percent;
    app.emit("exchange-progress", {{"task", "import-notes"}, {"done", doneSoFar}, {"total", total}, {"finished", false}});
    if (progress) progress(doneSoFar, total);
  };
  auto report = importNotes(**db, app.clock(), request, follow);
  // Sent after success, failure and cancelling alike, so a listener can always close its progress
  // display. Here done and total are the note count, not the source's unit. A request that came
  // too late to stop a stored import does not count as cancelled.
  app.emit("exchange-progress", {{"task", "import-notes"},
                                 {"done", report ? report->notes : 0},
                                 {"total", report ? report->notes : 0},
                                 {"finished", true},
                                 {"cancelled", !report && cancelRequested.load()}});
  // Cancelling is recognised by its message and passed on without the prefix other errors get.
  if (!report) return report.error().message == kImportCancelled.message ? report.error() : wrap("import: ", report.error());
  app.emit("data-imported");
  return report;
}

bool cancelImport() {
  // True means the request was placed; the import ends only when it next polls the flag.
  if (!running) return false;
  cancelRequested = true;
  return true;
}

Result<nlohmann::json> ImportNotesPath(App& app, const std::string& path, const std::string& format) {
  CV_ASSIGN(chosen, formatNamed(format));
  CV_ASSIGN(report, importNotesInto(app, {path, chosen, ""}));
  return report.toJson();
}

Result<nlohmann::json> ImportNotesDialog(App& app, const std::string& kind, const std::string& format) {
  CV_TRY(formatNamed(format));  // a wrong name is said before any dialog shows
  Shell* shell = app.ctx();
  if (!shell) return Error{"import: no window"};
  std::string path;
  if (kind == "file")
    path = shell->openFileDialog({"Choose an export to import",
                                  "",
                                  {{"Exports", {"*.enex", "*.ENEX", "*.zip", "*.ZIP"}},
                                   {"Evernote exports", {"*.enex", "*.ENEX"}},
                                   {"Notion exports", {"*.zip", "*.ZIP"}}}});
  else if (kind == "folder")
    path = shell->folderDialog({"Choose an export folder to import", "", {}});
  else
    return Error{"import: choose \"file\" or \"folder\""};
  if (path.empty()) return nlohmann::json(nullptr);
  return ImportNotesPath(app, path, format);
}

}  // namespace corvella
