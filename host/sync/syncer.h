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
#include "sync/key_file.h"
#include "sync/key_store.h"
#include "sync/secret_bytes.h"
#include "sync/sync_pass.h"

namespace corvella {

class SharedFolder;

// Sync through a folder that an engine the user runs keeps in step between
// their machines. Under <folder>/corvella/:
//   changes/<machine id>/<seq>.changeset   each machine's write transactions, in order
//   devices/<machine id>.json              each machine's name and when it last synced
//   attachments/<uuid>.<ext>               every machine's attachments, copied once
//   key.json                               once encrypted: the folder key, wrapped
// Each machine writes only its own files and applies everyone else's.
// An encrypted folder's files are sealed under the folder key; a machine
// without it sends and applies nothing until the user unlocks the folder.
// Everything in the folder is another machine's word, so nothing in it is
// trusted: no link is followed, no name outside those above is read, and
// every change file is checked whole before any of it is applied.
class Syncer {
 public:
  // `attachments` is this machine's attachments folder.
  // `keys` is where an unlocked folder key is kept (the machine's own store when null).
  Syncer(Database& db, const Clock& clock, std::filesystem::path attachments,
         std::unique_ptr<KeyStore> keys = nullptr)
      : db_(db), clock_(clock), attachments_(std::move(attachments)), keys_(std::move(keys)) {}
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

  // Encrypts the folder under a passphrase typed twice and answers the
  // recovery code; the next pass seals what this machine has. Nothing is
  // changed when it fails.
  Result<std::string> encrypt(std::string passphrase, std::string repeated);
  // Opens an encrypted folder with its passphrase or recovery code, and keeps the key here.
  Result<void> unlock(std::string passphraseOrCode);
  // Wraps the folder key under a new passphrase; the old one (or the
  // recovery code) must open it. No other file changes.
  Result<void> changePassphrase(std::string old, std::string passphrase, std::string repeated);

  // What Argon2id costs for new passphrases (tests take less than the moderate default).
  KdfCost kdfCost = KdfCost::moderate();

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
  KeyStore& keys();
  enum class Sealing { kPlain, kChangingOver, kSealed };
  Result<Sealing> prepareSealing(SharedFolder& folder);
  Result<void> changeOver();
  Result<void> receiveAll(const SharedFolder& folder, SyncPass& pass);
  Result<void> notePlainMachines(const SharedFolder& folder);
  Result<void> holdKey(SecretBytes key, const std::string& keyId);
  Result<void> noteKeyId(const std::string& keyId);
  void forgetKey();

  Database& db_;
  const Clock& clock_;
  std::filesystem::path attachments_;
  std::mutex mutex_;  // one pass, start or stop at a time
  std::unique_ptr<ChangeRecorder> recorder_;
  std::atomic<bool> enabled_{false};  // recorder_ exists; read without waiting for a pass
  std::unique_ptr<KeyStore> keys_;
  std::shared_ptr<const SecretBytes> key_;  // the folder key, once unlocked
  std::atomic<bool> unlocked_{false};
  std::mutex callbackMutex_;
  std::function<void()> onLocalChange_;
};

}  // namespace corvella
