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

}  // namespace

Syncer::~Syncer() {
  std::lock_guard lock(mutex_);
  recorder_.reset();
}

void Syncer::setOnLocalChange(std::function<void()> callback) {
  std::lock_guard lock(callbackMutex_);
  onLocalChange_ = std::move(callback);
}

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

Result<void> Syncer::load() {
  std::lock_guard lock(mutex_);
  CV_TRY(makeSyncTables(db_));
  if (syncState(db_, "folder").empty() || recorder_) return {};
  return startRecorder();
}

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
  {
    CV_ASSIGN(tx, db_.begin());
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
  CV_ASSIGN(tx, db_.begin());
  CV_TRY(setSyncState(db_, "folder", ""));
  CV_TRY(setSyncState(db_, "last_error", ""));
  CV_TRY(db_.run("DELETE FROM sync_outbox"));
  return tx.commit();
}

Result<void> Syncer::setMachineName(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (name.find_first_not_of(" \t") == std::string::npos) return Error{"Give this machine a name"};
  return setSyncState(db_, "name", name);
}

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
  SyncPass pass;
  CV_TRY(recorder_->flush());
  auto sent = send(*folder);
  if (!sent && sent.error().kind == ErrorKind::kTaken) {
    if (auto renewed = takeNewId(); !renewed)
      return fail("Could not write to the sync folder: " + renewed.error().message).error();
    sent = send(*folder);
  }
  if (!sent) return fail("Could not write to the sync folder: " + sent.error().message).error();
  pass.sent = *sent;
  auto copied = attachments_.empty() ? Result<int>(0) : folder->copyAttachments(attachments_);
  if (!copied) return fail("Could not copy attachments: " + copied.error().message).error();
  pass.attachments = *copied;

  const std::string self = device();
  const Receiving receiving{db_, recorder_.get(), self, *folder, beforeApplyCommit};
  for (const std::string& peer : folder->otherMachines(self)) {
    auto files = folder->machine(peer);
    if (!files) continue;  // gone, or replaced by something else since the listing
    if (auto received = receiveMachine(receiving, *files, pass); !received)
      return fail(received.error().message).error();
  }
  (void)writeOwnDeviceFile(*folder, self, syncState(db_, "name"), clock_.now());
  CV_TRY(setSyncState(db_, "last_sync", formatISO(clock_.now())));
  // The other machines' files were applied; the one that needs an update still waits.
  CV_TRY(setSyncState(db_, "last_error", pass.waitingForUpdate ? kUpdateNeeded : ""));
  return pass;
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
  CV_ASSIGN(first, db_.scalar("SELECT min(seq) FROM sync_outbox"));
  recorder_.reset();
  enabled_ = false;
  {
    CV_ASSIGN(tx, db_.begin());
    CV_TRY(setSyncState(db_, "device", newUUID()));
    CV_TRY(db_.run("DELETE FROM sync_outbox"));
    CV_TRY(db_.run("INSERT OR IGNORE INTO sync_peers (device) VALUES (?)", {old}));
    CV_TRY(db_.run("UPDATE sync_peers SET applied = ? WHERE device = ?", {first - 1, old}));
    CV_TRY(tx.commit());
  }
  CV_TRY(startRecorder());
  return recorder_->recordEverything();
}

nlohmann::json Syncer::status() {
  return syncStatus(db_, enabled_.load());
}

}  // namespace corvella
