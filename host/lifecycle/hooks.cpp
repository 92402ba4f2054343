#include "lifecycle/hooks.h"

#include "backup/auto_backup.h"
#include "clipper/clipper_server.h"
#include "db/open_db.h"
#include "protocol/protocol.h"
#include "reminders/scheduler_task.h"
#include "sync/sync_service.h"

namespace corvella {

Result<void> startup(App& app, Shell& shell, const std::vector<std::string>& ownArgs) {
  app.setCtx(&shell);
  CV_ASSIGN(db, openDB(app.clock()));
  app.setDatabase(std::move(db));

  if (app.settings.has_position) shell.setPosition({app.settings.window_x, app.settings.window_y});
  if (app.settings.maximized) shell.maximise();
  // The long-lived services, each held by app.services() until shut-down
  // lets go of them in the reverse order (the one-shot backup runs on the
  // worker pool, which stops after them).
  startReminderScheduler(app);
  startAutoBackup(app);
  (void)startClipperServer(app);
  startSync(app);
  handleLaunchArgs(app, ownArgs);
  return {};
}

void beforeQuit(App& app) {
  app.windowHidden = true;
  Shell* shell = app.ctx();
  if (!shell) return;
  // A full-screen alert fills the screen the way maximising does: keep the
  // stored size and place and open maximised next time.
  const bool maximised = shell->isMaximised() || shell->isFullScreen();
  if (maximised || shell->isMinimised()) {
    AppSettings stored = loadSettings();
    stored.maximized = maximised;
    saveSettings(stored);
    return;
  }
  // The compact capture box is not the window's own size: store the geometry
  // it will return to.
  if (app.quickCaptureActive.load()) {
    const auto saved = app.savedGeometry();
    saveSettings({saved.size.width, saved.size.height, saved.position.x, saved.position.y, false,
                  true});
    return;
  }
  const Size size = shell->size();
  const Point place = shell->position();
  saveSettings({size.width, size.height, place.x, place.y, false, true});
}

void stopBackgroundWork(App& app) {
  app.stopBackgroundTasks();
}

void shutdown(App& app) {
  stopBackgroundWork(app);
  app.closeDatabase();
}

void secondLaunch(App& app, const std::vector<std::string>& args) {
  handleLaunchArgs(app, args);
  if (args.empty()) app.showWindow();
}

}  // namespace corvella
