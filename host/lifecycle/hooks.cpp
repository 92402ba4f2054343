#include "lifecycle/hooks.h"

#include "backup/auto_backup.h"
#include "clipper/clipper_server.h"
#include "db/open_db.h"
#include "protocol/protocol.h"
#include "reminders/scheduler_task.h"

namespace corvella {

Result<void> startup(App& app, Shell& shell, const std::vector<std::string>& ownArgs) {
  app.setCtx(&shell);
  auto db = openDB(app.clock());
  if (!db) return db.error();
  app.setDatabase(std::move(*db));

  if (app.settings.has_position) shell.setPosition({app.settings.window_x, app.settings.window_y});
  if (app.settings.maximized) shell.maximise();
  startReminderScheduler(app);
  startAutoBackup(app);
  startClipperServer(app);
  handleLaunchArgs(app, ownArgs);
  return {};
}

void beforeQuit(App& app) {
  app.windowHidden = true;
  Shell* shell = app.ctx();
  if (!shell) return;
  const bool maximised = shell->isMaximised();
  if (maximised || shell->isMinimised()) {
    AppSettings stored = loadSettings();
    stored.maximized = maximised;
    saveSettings(stored);
    return;
  }
  const Size size = shell->size();
  const Point place = shell->position();
  saveSettings({size.width, size.height, place.x, place.y, false, true});
}

void shutdown(App& app) {
  stopReminderScheduler(app);
  app.stopBackgroundTasks();
  app.closeDatabase();
}

void secondLaunch(App& app, const std::vector<std::string>& args) {
  handleLaunchArgs(app, args);
  if (args.empty()) app.showWindow();
}

}  // namespace corvella
