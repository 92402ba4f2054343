/*
 * Switches one window between a compact capture size and its full geometry, and stores captured
 * text as a note. `quickCaptureActive` tells whether a saved geometry waits to be restored:
 * ShowQuickCapture sets it, while hiding or restoring the window clears it.
 */
#include "capture/quick_capture.h"

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dbapi/bridge.h"

namespace corvella {

namespace {

// Cuts UTF-8 text after `limit` code points.
std::string firstCodePoints(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    // Compared before it grows: with limit 2, "aéb" reaches count 2 at "b", byte 3, and gives "aé"
    // with no character split.
    if (count++ == limit) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

void restoreSavedGeometry(App& app, Shell& shell) {
  // Reads and clears the flag in one step, so a second call does not undo a size the user has
  // chosen since.
  if (!app.quickCaptureActive.exchange(false)) return;
  const auto saved = app.savedGeometry();
  shell.setSize(saved.size);
  shell.setPosition(saved.position);
}

}  // namespace

void ShowQuickCapture(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return;
  // Showing again while compact must not save the compact size over the full one.
  if (!app.quickCaptureActive.load()) {
    app.saveGeometry({shell->size(), shell->position()});
    app.quickCaptureActive = true;
  }
  shell->unminimise();
  shell->show();
  shell->setSize(kQuickCaptureSize);
  shell->centre();
  app.windowHidden = false;
}

void HideWindow(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return;
  restoreSavedGeometry(app, *shell);
  shell->hide();
  app.windowHidden = true;
}

void RestoreFullWindow(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return;
  restoreSavedGeometry(app, *shell);
  shell->show();
  app.windowHidden = false;
}

Result<void> CreateQuickNote(App& app, std::string_view text) {
  // Blanks, tabs and line breaks go at both ends; inner line breaks and every
  // other character stay.
  const std::string trimmed(trimAscii(text, " \t\r\n"));
  if (trimmed.empty()) return Error{"empty note"};
  const std::string title =
      firstCodePoints(trimmed.substr(0, trimmed.find_first_of("\r\n")), kQuickNoteTitleLength);

  CV_ASSIGN(db, app.waitForDatabase());
  const nlohmann::json row = {{"title", title}, {"content", trimmed}, {"pinned", false}};
  CV_TRY(QueryBridge(*db, app.clock()).insert("notes", {row}));
  app.emit("notes-changed");
  return {};
}

void onQuickCaptureHotkey(App& app) {
  Shell* shell = app.ctx();
  // Decided before ShowQuickCapture clears `windowHidden`, so the event reports the branch that
  // ran.
  const bool compact = app.windowHidden.load() || (shell && shell->isMinimised());
  if (compact)
    ShowQuickCapture(app);
  else
    app.showWindow();
  app.emit("quick-capture", compact);
}

}  // namespace corvella
