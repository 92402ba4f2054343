#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/clock.h"
#include "core/worker_pool.h"
#include "db/database.h"
#include "settings/settings.h"
#include "app/app_services.h"
#include "app/notifier.h"
#include "app/shell.h"

namespace corvella {

// The one host object, shared by every task: the shell context, the database,
// the window flags and the geometry kept while quick capture is compact.
class App {
 public:
  App(const Clock& clock, Notifier& notifier) : clock_(clock), notifier_(notifier) {}
  ~App() { stopBackgroundTasks(); }  // nothing that was started outlives the object it serves
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const Clock& clock() const { return clock_; }
  Notifier& notifier() { return notifier_; }

  // The shell context: null until the window exists.
  Shell* ctx() const { return ctx_.load(); }
  void setCtx(Shell* shell) { ctx_.store(shell); }

  // The database: set once by start-up, closed by shut-down. Users hold a
  // reference while they work, so closing never pulls it from under a call.
  void setDatabase(std::unique_ptr<Database> db);
  std::shared_ptr<Database> db() const;
  // The database once start-up has opened it; calls that arrive earlier wait.
  Result<std::shared_ptr<Database>> waitForDatabase(
      std::chrono::milliseconds patience = std::chrono::seconds(15));
  void closeDatabase();

  // Un-minimises and shows the window and clears windowHidden; nothing without a window.
  void showWindow();
  // Sends a host event while the window exists.
  void emit(const std::string& event, const nlohmann::json& payload = nullptr);

  // The long-lived services start-up began; shut-down stops them, newest
  // first, before the database closes.
  AppServices& services() { return services_; }
  // Stops the services, then the worker pool (which waits for the tasks that
  // still hold a service). Idempotent.
  void stopBackgroundTasks();

  // The one pool for short work off the main thread: bound-operation calls
  // from the window, file reads for the web view, one-off tasks.
  WorkerPool& workers() { return workers_; }

  AppSettings settings;  // as loaded at process start
  std::atomic<bool> windowHidden{false};
  std::atomic<bool> quickCaptureActive{false};
  // The app lock was answered (or found unset) in this run; until then the
  // page reaches only what the lock screen needs.
  std::atomic<bool> lockOpened{false};
  // Wrong passwords given in a row, from the lock screen or the command line.
  std::atomic<int> lockFailures{0};

  // Geometry remembered while the compact quick-capture layout is shown.
  struct SavedGeometry {
    Size size;
    Point position;
  };
  void saveGeometry(SavedGeometry geometry);
  SavedGeometry savedGeometry() const;

 private:
  const Clock& clock_;
  Notifier& notifier_;
  std::atomic<Shell*> ctx_{nullptr};

  mutable std::mutex dbMutex_;
  std::condition_variable dbOpened_;
  std::shared_ptr<Database> db_;

  AppServices services_;
  WorkerPool workers_;

  mutable std::mutex geometryMutex_;
  SavedGeometry geometry_;
};

}  // namespace corvella
