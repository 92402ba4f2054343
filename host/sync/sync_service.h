#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/app.h"
#include "sync/pass_pacing.h"
#include "sync/syncer.h"

namespace corvella {

// Sync as the running program does it: a pass after local writes and when
// the folder's files change (a GLib file monitor), at once for a lone one and
// at the end of a burst, and every minute; passes run on the worker pool, one
// at a time, and tell the open screens when they applied changes from
// another machine.
class SyncService : public std::enable_shared_from_this<SyncService> {
 public:
  // How long events that follow a pass wait for their burst to end.
  struct Quiet {
    std::chrono::milliseconds afterWrite = kAfterWrite;
    std::chrono::milliseconds afterFolderChange = kAfterFolderChange;
  };
  SyncService(App& app, std::shared_ptr<Database> db);
  SyncService(App& app, std::shared_ptr<Database> db, Quiet quiet);
  ~SyncService();
  SyncService(const SyncService&) = delete;
  SyncService& operator=(const SyncService&) = delete;

  Syncer& syncer() { return syncer_; }

  // One pass on the calling thread; emits "sync-status", and "sync-applied"
  // when another machine's changes arrived.
  Result<SyncPass> passNow();
  // A pass on the worker pool after `delay`; a later request moves it.
  void passSoon(std::chrono::milliseconds delay);
  // Starts the minute timer, the passes after local writes and the folder watch.
  void runInBackground();
  // Starts or stops syncing, then watches (or stops watching) the folder.
  Result<void> start(const std::string& folder, const std::string& machineName);
  Result<void> stop();

  static constexpr std::chrono::milliseconds kAfterWrite{2000};
  static constexpr std::chrono::milliseconds kAfterFolderChange{1000};
  static constexpr std::chrono::milliseconds kEvery{60000};

 private:
  struct Loop;
  void watchFolder();  // on the loop's thread

  App& app_;
  std::shared_ptr<Database> db_;
  Syncer syncer_;
  PassPacing afterWrite_;
  PassPacing afterFolderChange_;
  std::unique_ptr<Loop> loop_;
  std::atomic<bool> queued_{false};
};

// The App's sync service, made on first use over its database and held by
// app.services() (the command line's App gets one without the background
// work). Shut-down lets go of it before the database closes; once shut-down
// has begun, none is made.
Result<std::shared_ptr<SyncService>> syncServiceOf(App& app);

// Start-up: loads the settings, and when a folder is set, runs in the background.
void startSync(App& app);

}  // namespace corvella
