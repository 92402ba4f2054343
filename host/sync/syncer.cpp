#include "sync/syncer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "core/data_dir.h"
#include "core/uuid.h"
#include "db/schema.h"
#include "sync/attachment_copy.h"
#include "sync/change_file.h"
#include "sync/changeset_validator.h"
#include "sync/folder_handle.h"
#include "sync/receive_change_file.h"
#include "sync/seeded_board.h"
#include "sync/sync_store.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kUpdateNeeded = "Update Corvella on this machine to keep syncing";
// Another machine wrote a change file under this machine's id.
constexpr const char* kIdTaken = "another machine syncs under this machine's id";
// A machine's name and when it last synced: a few lines of JSON.
constexpr std::size_t kMaxDeviceFileBytes = 64 * 1024;
// A change file's header line fits in this many bytes.
constexpr std::size_t kHeaderBytes = 4096;

// Machine folders are named by their id; an engine's own folders are not.
bool isMachineId(const std::string& name) {
  if (name.size() != 36) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Whether a change file begins what its machine had: read from its first line only.
bool isBaseFile(const FolderHandle& dir, const std::string& name) {
  std::string head = dir.readHead(name, kHeaderBytes);
  auto newline = head.find('\n');
  if (newline == std::string::npos) return false;
  Json header = Json::parse(head.substr(0, newline), nullptr, false);
  if (!header.is_object()) return false;
  auto base = header.find("base");  // any type: value() would throw on a text
  return base != header.end() && base->is_boolean() && base->get<bool>();
}

Json textOrNull(const std::string& text) {
  return text.empty() ? Json(nullptr) : Json(text);
}

}  // namespace

std::string defaultMachineName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "This computer";
  return name;
}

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

// The folders of one pass, each opened once and never through a link.
struct Syncer::Share {
  FolderHandle root, changes, devices;

  static Result<Share> open(const fs::path& folder) {
    CV_ASSIGN(chosen, FolderHandle::open(folder));
    CV_ASSIGN(root, chosen.child("corvella", true));
    CV_ASSIGN(changes, root.child("changes", true));
    CV_ASSIGN(devices, root.child("devices", true));
    return Share{std::move(root), std::move(changes), std::move(devices)};
  }
};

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

Result<void> Syncer::checkFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec))
    return Error{"The sync folder is missing: " + folder.string()};
  if (::access(folder.c_str(), W_OK) != 0)
    return Error{"The sync folder is read-only: " + folder.string()};
  return {};
}

Result<void> Syncer::start(const fs::path& chosen, const std::string& machineName) {
  std::lock_guard lock(mutex_);
  CV_TRY(makeSyncTables(db_));
  std::error_code ec;
  fs::path folder = fs::absolute(chosen, ec);
  CV_TRY(checkFolder(folder));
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
    if (firstStart && othersSyncThrough(folder / "corvella" / "changes", device()))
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
  fs::path folder = syncState(db_, "folder");
  if (auto usable = checkFolder(folder); !usable) return fail(usable.error().message).error();
  auto share = Share::open(folder);
  if (!share) return fail("Could not open the sync folder: " + share.error().message).error();
  SyncPass pass;
  CV_TRY(recorder_->flush());
  auto sent = sendWaiting(share->changes);
  if (!sent && sent.error().message == kIdTaken) {
    if (auto renewed = takeNewId(); !renewed)
      return fail("Could not write to the sync folder: " + renewed.error().message).error();
    sent = sendWaiting(share->changes);
  }
  if (!sent) return fail("Could not write to the sync folder: " + sent.error().message).error();
  pass.sent = *sent;
  auto copied = copyAttachments(share->root);
  if (!copied) return fail("Could not copy attachments: " + copied.error().message).error();
  pass.attachments = *copied;

  for (const FolderEntry& entry : share->changes.list()) {
    if (entry.kind != EntryKind::kFolder || !isMachineId(entry.name) || entry.name == device())
      continue;
    auto dir = share->changes.child(entry.name, false);
    if (!dir) continue;  // gone, or replaced by something else since the listing
    if (auto received = receiveFrom(entry.name, *dir, share->devices, pass); !received)
      return fail(received.error().message).error();
  }
  (void)writeDeviceFile(share->devices);
  CV_TRY(setSyncState(db_, "last_sync", formatISO(clock_.now())));
  // The other machines' files were applied; the one that needs an update still waits.
  CV_TRY(setSyncState(db_, "last_error", pass.waitingForUpdate ? kUpdateNeeded : ""));
  return pass;
}

Result<int> Syncer::sendWaiting(const FolderHandle& changes) {
  CV_ASSIGN(dir, changes.child(device(), true));
  std::vector<std::pair<std::int64_t, std::string>> waiting;
  {
    CV_ASSIGN(rows, db_.query("SELECT seq, data FROM sync_outbox ORDER BY seq"));
    while (true) {
      CV_ASSIGN(row, rows.step());
      if (!row) break;
      waiting.emplace_back(rows.columnInt(0), std::string(rows.columnText(1)));
    }
  }
  for (const auto& [seq, bytes] : waiting) {
    std::string name = changeFileName(seq);
    // A file of that number that this machine did not write (a crash after
    // writing it leaves the same bytes) is another machine's: never replaced.
    // Anything else under the name (a link) is replaced, never followed.
    CV_ASSIGN(there, dir.read(name, kMaxChangeFileBytes));
    if (there.status == FileRead::Status::kRead && there.bytes != bytes) return Error{kIdTaken};
    // Written under a temporary name and renamed, so no engine sends half a file.
    CV_TRY(dir.write(name, bytes));
    CV_TRY(db_.run("DELETE FROM sync_outbox WHERE seq = ?", {seq}));
  }
  return static_cast<int>(waiting.size());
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

// Each attachment is copied once into the folder, and each one another
// machine put there is copied into this machine's attachments folder.
Result<int> Syncer::copyAttachments(const FolderHandle& root) {
  if (attachments_.empty()) return 0;
  CV_ASSIGN(shared, root.child("attachments", true));
  CV_TRY(makePrivateDir(attachments_));
  CV_ASSIGN(local, FolderHandle::open(attachments_));
  return corvella::copyAttachments(local, shared);
}

Result<void> Syncer::writeDeviceFile(const FolderHandle& devices) {
  Json info = {{"device", device()},
               {"name", syncState(db_, "name")},
               {"schema", kSchemaVersion},
               {"at", formatISO(clock_.now())}};
  return devices.write(device() + ".json", info.dump());
}

Result<void> Syncer::receiveFrom(const std::string& peer, const FolderHandle& dir,
                                 const FolderHandle& devices, SyncPass& pass) {
  // Every name shaped as a change file, whatever stands there: one that is
  // not a plain file is refused when its turn comes, not waited for.
  std::map<std::int64_t, std::string> files;
  for (const FolderEntry& entry : dir.list())
    if (auto seq = changeFileSeq(entry.name)) files.emplace(*seq, entry.name);

  CV_TRY(db_.run("INSERT OR IGNORE INTO sync_peers (device) VALUES (?)", {peer}));
  CV_ASSIGN(info, devices.read(peer + ".json", kMaxDeviceFileBytes));
  if (info.status == FileRead::Status::kRead) {
    Json json = Json::parse(info.bytes, nullptr, false);
    auto field = [&](const char* key) {
      auto found = json.find(key);
      return found != json.end() && found->is_string() ? found->get<std::string>() : "";
    };
    if (json.is_object())
      CV_TRY(db_.run("UPDATE sync_peers SET name = ?, seen_at = ? WHERE device = ?",
                     {field("name"), field("at"), peer}));
  }
  CV_ASSIGN(applied, db_.scalar("SELECT applied FROM sync_peers WHERE device = ?", {peer}));

  // One file: applied, or refused whole and remembered as damaged, or (from a
  // newer schema) left where it is with this machine's files stopped before it.
  enum class Taken { kDone, kGone, kNewer };
  auto take = [&](std::int64_t seq, const std::string& name) -> Result<Taken> {
    auto damaged = [&](const std::string& reason, const std::string& fingerprint) -> Result<Taken> {
      ++pass.damaged;
      CV_ASSIGN(tx, db_.begin());
      CV_TRY(db_.run(
          "INSERT OR REPLACE INTO sync_damaged (device, seq, reason, fingerprint) "
          "VALUES (?, ?, ?, ?)",
          {peer, seq, reason, fingerprint}));
      CV_TRY(db_.run("UPDATE sync_peers SET applied = ? WHERE device = ? AND applied < ?",
                     {seq, peer, seq}));
      CV_TRY(tx.commit());
      return Taken::kDone;
    };
    // The size is checked before a byte is read: nothing in the folder can make a pass read more.
    CV_ASSIGN(read, dir.read(name, kMaxChangeFileBytes));
    if (read.status == FileRead::Status::kMissing) return Taken::kGone;
    if (read.status == FileRead::Status::kRefused) return damaged(read.reason, read.fingerprint);
    CV_ASSIGN(received, receiveChangeFile(db_, recorder_.get(), read.bytes, peer, seq, device(),
                                          beforeApplyCommit));
    switch (received.outcome) {
      case Received::Outcome::kRefused:
        return damaged(received.reason, read.fingerprint);
      case Received::Outcome::kNewerSchema:
        return Taken::kNewer;
      case Received::Outcome::kApplied:
        break;
    }
    ++pass.received;
    pass.changes += received.applied.changes;
    pass.keptVersions += received.applied.keptVersions;
    pass.notes.insert(pass.notes.end(), received.applied.notes.begin(), received.applied.notes.end());
    return Taken::kDone;
  };

  // A damaged file is read again once it changes: an engine may have finished it since.
  std::vector<std::pair<std::int64_t, std::string>> retry;
  {
    CV_ASSIGN(rows,
              db_.query("SELECT seq, fingerprint FROM sync_damaged WHERE device = ?", {peer}));
    while (true) {
      CV_ASSIGN(row, rows.step());
      if (!row) break;
      retry.emplace_back(rows.columnInt(0), std::string(rows.columnText(1)));
    }
  }
  for (const auto& [seq, fingerprint] : retry) {
    auto file = files.find(seq);
    if (file == files.end() || dir.fingerprint(file->second) == fingerprint) continue;
    CV_TRY(take(seq, file->second));
  }

  bool newer = false;
  std::int64_t next = applied + 1;
  while (true) {
    auto file = files.find(next);
    if (file == files.end()) {
      // A gap waits for the engine, unless a base file after it starts the machine afresh.
      auto later = std::find_if(files.upper_bound(next), files.end(),
                                [&](const auto& f) { return isBaseFile(dir, f.second); });
      if (later == files.end()) break;
      file = later;
      next = later->first;
    }
    CV_ASSIGN(taken, take(next, file->second));
    if (taken == Taken::kGone) break;  // removed meanwhile: next pass
    if (taken == Taken::kNewer) {
      newer = true;
      break;
    }
    ++next;
  }
  // Only this machine's files wait for the update; the others' go on.
  pass.waitingForUpdate += newer;
  return db_.run("UPDATE sync_peers SET needs_update = ? WHERE device = ?",
                 {std::int64_t(newer), peer});
}

Json Syncer::status() {
  Json out = Json::object();
  out["enabled"] = enabled_.load();
  out["folder"] = textOrNull(syncState(db_, "folder"));
  out["device"] = textOrNull(device());
  std::string name = syncState(db_, "name");
  out["machineName"] = name.empty() ? defaultMachineName() : name;
  out["lastSync"] = textOrNull(syncState(db_, "last_sync"));
  out["lastError"] = textOrNull(syncState(db_, "last_error"));
  auto waiting = db_.scalar("SELECT count(*) FROM sync_outbox");
  out["waiting"] = waiting ? *waiting : 0;

  Json machines = Json::array();
  if (auto rows = db_.query(
          "SELECT device, name, applied, seen_at, needs_update FROM sync_peers "
          "ORDER BY name, device")) {
    while (auto row = rows->step()) {
      if (!*row) break;
      machines.push_back({{"device", std::string(rows->columnText(0))},
                          {"name", std::string(rows->columnText(1))},
                          {"applied", rows->columnInt(2)},
                          {"lastSeen", textOrNull(std::string(rows->columnText(3)))},
                          {"needsUpdate", rows->columnInt(4) != 0}});
    }
  }
  out["machines"] = machines;

  Json conflicts = Json::array();
  if (auto rows = db_.query("SELECT c.note_id, c.version_id, c.at, n.title FROM sync_conflicts c "
                            "LEFT JOIN notes n ON n.id = c.note_id ORDER BY c.at DESC LIMIT 20")) {
    while (auto row = rows->step()) {
      if (!*row) break;
      conflicts.push_back({{"noteId", std::string(rows->columnText(0))},
                           {"versionId", std::string(rows->columnText(1))},
                           {"at", std::string(rows->columnText(2))},
                           {"title", std::string(rows->columnText(3))}});
    }
  }
  out["conflicts"] = conflicts;

  Json damaged = Json::array();
  if (auto rows =
          db_.query("SELECT d.device, p.name, d.seq, d.reason FROM sync_damaged d "
                    "LEFT JOIN sync_peers p ON p.device = d.device ORDER BY d.device, d.seq")) {
    while (auto row = rows->step()) {
      if (!*row) break;
      damaged.push_back({{"device", std::string(rows->columnText(0))},
                         {"name", std::string(rows->columnText(1))},
                         {"seq", rows->columnInt(2)},
                         {"reason", std::string(rows->columnText(3))}});
    }
  }
  out["damaged"] = damaged;
  return out;
}

}  // namespace corvella
