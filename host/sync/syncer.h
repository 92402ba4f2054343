#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"
#include "sync/change_recorder.h"
#include "sync/folder_rules.h"
#include "sync/sync_pass.h"

namespace corvella {

class SharedFolder;

// Sync through a folder that an engine the user runs keeps in step between
// their machines. Under <folder>/corvella/:
//   changes/<machine id>/<seq>.changeset   each machine's write transactions, in order
//   devices/<machine id>.json              each machine's name and when it last synced
//   attachments/<uuid>.<ext>               every machine's attachments, copied once
// Each machine writes only its own files and applies everyone else's.
// Everything in the folder is another machine's word, so nothing in it is
// trusted: no link is followed, no name outside those above is read, and
// every change file is checked whole before any of it is applied.
class Syncer {
 public:
  // `attachments` is this machine's attachments folder.
  Syncer(Database& db, const Clock& clock, std::filesystem::path attachments)
      : db_(db), clock_(clock), attachments_(std::move(attachments)) {}
  ~Syncer();
  Syncer(const Syncer&) = delete;
  Syncer& operator=(const Syncer&) = delete;

  // Makes the bookkeeping tables and, when a folder was chosen before, starts recording.
  Result<void> load();
  bool enabled();
  // Starts syncing through `folder` (which must exist and be writable) under
  // this machine's name; everything already here is sent first.
  Result<void> start(const std::filesystem::path& folder, const std::string& machineName);
  // Stops recording and forgets the folder; nothing in it is removed.
  Result<void> stop();
  Result<void> setMachineName(const std::string& name);
  // Sends what waits and applies what the other machines wrote.
  Result<SyncPass> syncNow();
  // The folder, this machine, the last pass, what waits, the machines seen,
  // the conflicts kept as versions and the damaged files refused.
  nlohmann::json status();

  // Called (inside the commit, from any thread) when a local write was recorded to send.
  void setOnLocalChange(std::function<void()> callback);

  // Runs inside each applied file's transaction just before it commits (for tests).
  std::function<void()> beforeApplyCommit;

 private:
  std::string device();
  Result<int> send(const SharedFolder& folder);
  Result<void> takeNewId();
  Result<void> fail(const std::string& message);
  Result<void> startRecorder();

  Database& db_;
  const Clock& clock_;
  std::filesystem::path attachments_;
  std::mutex mutex_;  // one pass, start or stop at a time
  std::unique_ptr<ChangeRecorder> recorder_;
  std::atomic<bool> enabled_{false};  // recorder_ exists; read without waiting for a pass
  std::mutex callbackMutex_;
  std::function<void()> onLocalChange_;
};

}  // namespace corvella
