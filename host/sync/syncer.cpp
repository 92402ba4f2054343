#include "sync/syncer.h"

#include "core/uuid.h"
#include "sync/device_files.h"
#include "sync/receive_machine.h"
#include "sync/seeded_board.h"
#include "sync/send_changes.h"
#include "sync/shared_folder.h"
#include "sync/sync_status.h"
#include "sync/sync_store.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

constexpr const char* kUpdateNeeded = "Update Corvella on this machine to keep syncing";
constexpr const char* kLocked =
    "This sync folder is encrypted. Enter its passphrase to go on syncing.";
constexpr const char* kKeyFileGone =
    "The sync folder's key file is missing, so nothing is sent or applied: it may not have "
    "arrived yet, or it was removed";

// The sync_state keys of an encrypted folder.
constexpr const char* kEncrypted = "encrypted";          // "1" once the folder has a key file
constexpr const char* kKeyId = "key_id";                 // the folder key this machine holds
constexpr const char* kSealedFrom = "sealed_from";       // this machine's first sealed file
constexpr const char* kPlainMachines = "plain_machines"; // JSON: machines with plain files left
constexpr const char* kKeptIn = "key_kept_in";           // where the key is kept, in words

Result<void> clearEncryptionState(Database& db) {
  for (const char* key : {kEncrypted, kKeyId, kSealedFrom, kPlainMachines, kKeptIn})
    CV_TRY(setSyncState(db, key, ""));
  return {};
}

}  // namespace

Syncer::~Syncer() {
  // Waits for a running pass, start or stop to finish before the recorder goes.
  std::lock_guard lock(mutex_);
  recorder_.reset();
}

void Syncer::setOnLocalChange(std::function<void()> callback) {
  // This lock is separate from mutex_ because the callback runs inside commits on any thread,
  // while mutex_ is held for a whole pass. Sharing one would make a local write wait for the pass.
  std::lock_guard lock(callbackMutex_);
  onLocalChange_ = std::move(callback);
}

// The machine id must be stored before this runs, since the recorder is given it once, here. The
// callback is looked up at each change, so it may be set after recording began. It runs with
// callbackMutex_ held and must not call setOnLocalChange, which would deadlock.
Result<void> Syncer::startRecorder() {
  CV_ASSIGN(recorder, ChangeRecorder::start(db_, device(), clock_, [this] {
              std::lock_guard lock(callbackMutex_);
              if (onLocalChange_) onLocalChange_();
            }));
  recorder_ = std::move(recorder);
  enabled_ = true;
  return {};
}

std::string Syncer::device() {
  return syncState(db_, "device");
}

KeyStore& Syncer::keys() {
  if (!keys_) keys_ = machineKeyStore();
  return *keys_;
}

Result<void> Syncer::load() {
  std::lock_guard lock(mutex_);
  CV_TRY(makeSyncTables(db_));
  if (syncState(db_, "folder").empty() || recorder_) return {};
  if (std::string id = syncState(db_, kKeyId); !id.empty() && !key_) {
    if (auto kept = keys().find(id)) {
      key_ = std::make_shared<const SecretBytes>(std::move(*kept));
      unlocked_ = true;
    }
  }
  return startRecorder();
}

Result<void> Syncer::holdKey(SecretBytes key, const std::string& keyId) {
  if (auto kept = keys().keep(keyId, key); !kept)
    return Error{"Could not keep the folder key on this machine: " + kept.error().message};
  CV_TRY(noteKeyId(keyId));
  CV_TRY(setSyncState(db_, kKeptIn, keys().where()));
  key_ = std::make_shared<const SecretBytes>(std::move(key));
  unlocked_ = true;
  return {};
}

// The folder key this machine seals with. Another key than the one it sealed
// with before (the folder encrypted anew elsewhere) means its sealed files are
// no one's to open: it changes over again, under the new key.
Result<void> Syncer::noteKeyId(const std::string& keyId) {
  const std::string before = syncState(db_, kKeyId);
  if (before == keyId) return {};
  if (!before.empty()) CV_TRY(setSyncState(db_, kSealedFrom, ""));
  return setSyncState(db_, kKeyId, keyId);
}

void Syncer::forgetKey() {
  if (!syncState(db_, kKeyId).empty()) keys().forget();
  key_.reset();
  unlocked_ = false;
}

// Reads the atomic without mutex_, so a caller does not wait for a pass to end.
bool Syncer::enabled() {
  return enabled_;
}

Result<void> Syncer::start(const fs::path& chosen, const std::string& machineName) {
  std::lock_guard lock(mutex_);
  CV_TRY(makeSyncTables(db_));
  std::error_code ec;
  fs::path folder = fs::absolute(chosen, ec);
  CV_TRY(checkSyncFolder(folder));
  std::string name = machineName.empty() ? defaultMachineName() : machineName;
  // The same folder again: what is recorded and waiting stands.
  if (recorder_ && fs::path(syncState(db_, "folder")) == folder)
    return setSyncState(db_, "name", name);
  recorder_.reset();
  enabled_ = false;
  forgetKey();  // another folder: its key, if any, is another's
  {
    CV_ASSIGN(tx, db_.begin());
    CV_TRY(clearEncryptionState(db_));
    const bool firstStart = device().empty();
    if (firstStart) CV_TRY(setSyncState(db_, "device", newUUID()));
    CV_TRY(setSyncState(db_, "folder", folder.string()));
    CV_TRY(setSyncState(db_, "name", name));
    CV_TRY(setSyncState(db_, "last_error", ""));
    // What waited for another folder is in the new base.
    CV_TRY(db_.run("DELETE FROM sync_outbox"));
    // Joining machines that have boards: the empty board the window gave this
    // computer would be a second "My Board" there. Never sent, it goes unrecorded.
    if (firstStart && SharedFolder::othersSyncThrough(folder, device()))
      CV_TRY(dropUntouchedSeededBoards(db_));
    CV_TRY(tx.commit());
  }
  CV_TRY(startRecorder());
  return recorder_->recordEverything();
}

Result<void> Syncer::stop() {
  std::lock_guard lock(mutex_);
  recorder_.reset();
  enabled_ = false;
  CV_TRY(makeSyncTables(db_));
  forgetKey();
  CV_ASSIGN(tx, db_.begin());
  CV_TRY(clearEncryptionState(db_));
  CV_TRY(setSyncState(db_, "folder", ""));
  CV_TRY(setSyncState(db_, "last_error", ""));
  CV_TRY(db_.run("DELETE FROM sync_outbox"));
  return tx.commit();
}

Result<void> Syncer::setMachineName(const std::string& name) {
  std::lock_guard lock(mutex_);
  // Refuses an empty name as well as one of spaces and tabs. start() differs: it puts the host
  // name in place of an empty one.
  if (name.find_first_not_of(" \t") == std::string::npos) return Error{"Give this machine a name"};
  return setSyncState(db_, "name", name);
}

// Keeps the message for status() and hands it back as the error. The result is always an error,
// which is why callers take .error() from it at once.
Result<void> Syncer::fail(const std::string& message) {
  (void)setSyncState(db_, "last_error", message);
  return Error{message};
}

Result<SyncPass> Syncer::syncNow() {
  std::lock_guard lock(mutex_);
  if (!recorder_) return Error{"Sync is not set up on this machine"};
  fs::path chosen = syncState(db_, "folder");
  if (auto usable = checkSyncFolder(chosen); !usable) return fail(usable.error().message).error();
  auto folder = SharedFolder::open(chosen);
  if (!folder) return fail("Could not open the sync folder: " + folder.error().message).error();
  auto sealing = prepareSealing(*folder);
  if (!sealing) return fail(sealing.error().message).error();
  SyncPass pass;
  CV_TRY(recorder_->flush());
  if (*sealing == Sealing::kChangingOver) {
    // What the others wrote in the clear is read before this machine changes
    // over: a machine back after weeks away loses nothing of it.
    if (auto received = receiveAll(*folder, pass); !received)
      return fail(received.error().message).error();
    if (auto changed = changeOver(); !changed)
      return fail("Could not encrypt this machine's files: " + changed.error().message).error();
  }
  auto sent = send(*folder);
  if (!sent && sent.error().kind == ErrorKind::kTaken) {
    if (auto renewed = takeNewId(); !renewed)
      return fail("Could not write to the sync folder: " + renewed.error().message).error();
    sent = send(*folder);
  }
  if (!sent) return fail("Could not write to the sync folder: " + sent.error().message).error();
  pass.sent = *sent;
  if (folder->sealing()) {
    // This machine's plain files go once its sealed base is in the folder.
    auto own = folder->own(device());
    auto from = syncState(db_, kSealedFrom);
    if (own && !from.empty() && own->hasPlainFiles())
      if (auto removed = own->removePlainFilesBelow(std::stoll(from)); !removed)
        return fail("Could not remove this machine's plain files: " + removed.error().message)
            .error();
  }
  auto copied = attachments_.empty() ? Result<int>(0) : folder->copyAttachments(attachments_);
  if (!copied) return fail("Could not copy attachments: " + copied.error().message).error();
  pass.attachments = *copied;

  if (auto received = receiveAll(*folder, pass); !received)
    return fail(received.error().message).error();
  const std::string self = device();
  if (folder->sealing()) CV_TRY(notePlainMachines(*folder));
  (void)writeOwnDeviceFile(*folder, self, syncState(db_, "name"), clock_.now());
  CV_TRY(setSyncState(db_, "last_sync", formatISO(clock_.now())));
  // The other machines' files were applied; the one that needs an update still waits.
  CV_TRY(setSyncState(db_, "last_error", pass.waitingForUpdate ? kUpdateNeeded : ""));
  return pass;
}

Result<void> Syncer::receiveAll(const SharedFolder& folder, SyncPass& pass) {
  const std::string self = device();
  const Receiving receiving{db_, recorder_.get(), self, folder, beforeApplyCommit};
  for (const std::string& peer : folder.otherMachines(self)) {
    auto files = folder.machine(peer);
    if (!files) continue;  // gone, or replaced by something else since the listing
    CV_TRY(receiveMachine(receiving, *files, pass));
  }
  return {};
}

// Whether the folder is encrypted and this machine holds its key. A folder
// that was encrypted and has lost its key file is not taken for a plain one:
// nothing goes into it in the clear.
Result<Syncer::Sealing> Syncer::prepareSealing(SharedFolder& folder) {
  CV_ASSIGN(keyFile, folder.readKeyFile());
  if (!keyFile) {
    if (!syncState(db_, kKeyId).empty() || syncState(db_, kEncrypted) == "1")
      return Error{kKeyFileGone};
    return Sealing::kPlain;
  }
  if (syncState(db_, kEncrypted) != "1") CV_TRY(setSyncState(db_, kEncrypted, "1"));
  if (!key_ || folderKeyId(*key_) != keyFile->keyId) {
    auto kept = keys().find(keyFile->keyId);
    if (!kept) {
      key_.reset();
      unlocked_ = false;
      return Error{kLocked};
    }
    key_ = std::make_shared<const SecretBytes>(std::move(*kept));
    unlocked_ = true;
    CV_TRY(noteKeyId(keyFile->keyId));
  }
  folder.sealWith(key_);
  return syncState(db_, kSealedFrom).empty() ? Sealing::kChangingOver : Sealing::kSealed;
}

// This machine's change-over: what waited to be sent and what it has, as one
// new base, the first of its files to be sealed.
Result<void> Syncer::changeOver() {
  CV_ASSIGN(tx, db_.begin());
  CV_TRY(db_.run("DELETE FROM sync_outbox"));
  CV_TRY(recorder_->recordEverything());
  CV_ASSIGN(first, db_.scalar("SELECT min(seq) FROM sync_outbox"));
  CV_TRY(setSyncState(db_, kSealedFrom, std::to_string(first)));
  return tx.commit();
}

// The machines with plain change files still in the folder, for Settings.
Result<void> Syncer::notePlainMachines(const SharedFolder& folder) {
  const std::string self = device();
  nlohmann::json plain = nlohmann::json::array();
  if (auto own = folder.own(self); own && own->hasPlainFiles()) plain.push_back(self);
  for (const std::string& peer : folder.otherMachines(self))
    if (auto files = folder.machine(peer); files && files->hasPlainFiles()) plain.push_back(peer);
  const std::string text = plain.dump();
  if (syncState(db_, kPlainMachines) == text) return {};
  return setSyncState(db_, kPlainMachines, text);
}

Result<std::string> Syncer::encrypt(std::string passphrase, std::string repeated) {
  std::lock_guard lock(mutex_);
  auto wipe = [&] {
    wipeText(passphrase);
    wipeText(repeated);
  };
  auto checked = checkNewPassphrase(passphrase, repeated);
  if (!checked) {
    wipe();
    return checked.error();
  }
  if (!recorder_) {
    wipe();
    return Error{"Set up sync before encrypting its folder"};
  }
  auto folder = SharedFolder::open(syncState(db_, "folder"));
  if (!folder) {
    wipe();
    return Error{"Could not open the sync folder: " + folder.error().message};
  }
  auto existing = folder->readKeyFile();
  if (!existing || *existing) {
    wipe();
    return Error{existing ? "This sync folder is encrypted already" : existing.error().message};
  }
  auto made = makeFolderKey(passphrase, kdfCost);
  wipe();
  if (!made) return made.error();
  // Kept here first: a key file no machine can open is never written.
  CV_TRY(holdKey(made->key.copy(), made->file.keyId));
  if (auto written = folder->writeKeyFile(made->file); !written) {
    forgetKey();
    (void)clearEncryptionState(db_);
    return Error{"Could not write the sync folder's key file: " + written.error().message};
  }
  CV_TRY(setSyncState(db_, kEncrypted, "1"));
  CV_TRY(setSyncState(db_, "last_error", ""));
  return std::move(made->recoveryCode);
}

Result<void> Syncer::unlock(std::string passphraseOrCode) {
  std::lock_guard lock(mutex_);
  auto folder = recorder_ ? SharedFolder::open(syncState(db_, "folder"))
                          : Result<SharedFolder>(Error{"Sync is not set up on this machine"});
  if (!folder) {
    wipeText(passphraseOrCode);
    return Error{folder.error().message};
  }
  auto keyFile = folder->readKeyFile();
  if (!keyFile || !*keyFile) {
    wipeText(passphraseOrCode);
    return Error{keyFile ? "This sync folder is not encrypted" : keyFile.error().message};
  }
  auto key = unlockFolderKey(**keyFile, passphraseOrCode);
  wipeText(passphraseOrCode);
  if (!key) return key.error();
  CV_TRY(holdKey(std::move(*key), (*keyFile)->keyId));
  CV_TRY(setSyncState(db_, kEncrypted, "1"));
  return setSyncState(db_, "last_error", "");
}

Result<void> Syncer::changePassphrase(std::string old, std::string passphrase,
                                      std::string repeated) {
  std::lock_guard lock(mutex_);
  auto wipe = [&] {
    wipeText(old);
    wipeText(passphrase);
    wipeText(repeated);
  };
  auto checked = checkNewPassphrase(passphrase, repeated);
  auto folder = recorder_ ? SharedFolder::open(syncState(db_, "folder"))
                          : Result<SharedFolder>(Error{"Sync is not set up on this machine"});
  auto keyFile = folder ? folder->readKeyFile() : Result<std::optional<KeyFile>>(folder.error());
  if (!checked || !keyFile || !*keyFile) {
    wipe();
    if (!checked) return checked.error();
    return Error{keyFile ? "This sync folder is not encrypted" : keyFile.error().message};
  }
  auto key = unlockFolderKey(**keyFile, old);
  if (!key) {
    wipe();
    return key.error();
  }
  auto rewrapped = rewrapFolderKey(**keyFile, *key, passphrase);
  wipe();
  if (!rewrapped) return rewrapped.error();
  if (auto written = folder->writeKeyFile(*rewrapped); !written)
    return Error{"Could not write the sync folder's key file: " + written.error().message};
  return holdKey(std::move(*key), rewrapped->keyId);
}

Result<int> Syncer::send(const SharedFolder& folder) {
  CV_ASSIGN(own, folder.own(device()));
  return sendWaiting(db_, own);
}

// Two machines under one id: a data folder was copied to another machine with
// sync set up. Both go on from the same history, so this one takes an id of
// its own, reads what the other wrote under the old id after the last file
// they share, and sends everything it holds as a base under the new id.
Result<void> Syncer::takeNewId() {
  std::string old = device();
  // Files are sent in order and each sent row is deleted, so the lowest number left is the one
  // that clashed. If 7 and 8 wait and 7 is taken, first is 7 and applied becomes 6, so receiving
  // starts at the other machine's 7.
  CV_ASSIGN(first, db_.scalar("SELECT min(seq) FROM sync_outbox"));
  // This recorder was started with the old id, so it goes now and a new one starts once the new id
  // is committed.
  recorder_.reset();
  enabled_ = false;
  {
    CV_ASSIGN(tx, db_.begin());
    CV_TRY(setSyncState(db_, "device", newUUID()));
    // These changes are not lost: the base recorded at the end holds the rows as they now stand.
    CV_TRY(db_.run("DELETE FROM sync_outbox"));
    CV_TRY(db_.run("INSERT OR IGNORE INTO sync_peers (device) VALUES (?)", {old}));
    CV_TRY(db_.run("UPDATE sync_peers SET applied = ? WHERE device = ?", {first - 1, old}));
    CV_TRY(tx.commit());
  }
  CV_TRY(startRecorder());
  return recorder_->recordEverything();
}

nlohmann::json Syncer::status() {
  return syncStatus(db_, enabled_.load(), unlocked_.load());
}

}  // namespace corvella
