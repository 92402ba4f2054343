#include "sync/syncer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "core/data_dir.h"
#include "core/uuid.h"
#include "db/schema.h"
#include "sync/apply_changes.h"
#include "sync/change_file.h"
#include "sync/seeded_board.h"
#include "sync/sync_store.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr fs::perms kFileMode = fs::perms::owner_read | fs::perms::owner_write;
constexpr const char* kUpdateNeeded = "Update Corvella on this machine to keep syncing";
// Another machine wrote a change file under this machine's id.
constexpr const char* kIdTaken = "another machine syncs under this machine's id";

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
bool isBaseFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line)) return false;
  Json header = Json::parse(line, nullptr, false);
  return header.is_object() && header.value("base", false);
}

// Attachments are stored as <uuid>.<ext>; anything else in the folder
// (an engine's temporary or conflict names) is left alone.
bool isAttachmentName(const std::string& name) {
  auto dot = name.find('.');
  if (dot != 36 || !isMachineId(name.substr(0, 36)) || dot + 1 == name.size()) return false;
  for (std::size_t i = dot + 1; i < name.size(); ++i)
    if (!std::islower(static_cast<unsigned char>(name[i])) &&
        !std::isdigit(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

// The names of the attachment files in a folder.
std::set<std::string> attachmentNames(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (isAttachmentName(name) && entry.is_regular_file(ec)) names.insert(name);
  }
  return names;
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

fs::path Syncer::root() {
  return fs::path(syncState(db_, "folder")) / "corvella";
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
  SyncPass pass;
  CV_TRY(recorder_->flush());
  auto sent = sendWaiting();
  if (!sent && sent.error().message == kIdTaken) {
    if (auto renewed = takeNewId(); !renewed)
      return fail("Could not write to the sync folder: " + renewed.error().message).error();
    sent = sendWaiting();
  }
  if (!sent) return fail("Could not write to the sync folder: " + sent.error().message).error();
  pass.sent = *sent;
  auto copied = copyAttachments();
  if (!copied) return fail("Could not copy attachments: " + copied.error().message).error();
  pass.attachments = *copied;

  std::error_code ec;
  std::vector<std::pair<std::string, fs::path>> peers;
  for (const auto& entry : fs::directory_iterator(root() / "changes", ec)) {
    std::string name = entry.path().filename().string();
    if (isMachineId(name) && name != device() && entry.is_directory(ec))
      peers.emplace_back(name, entry.path());
  }
  for (const auto& [peer, dir] : peers) {
    if (auto received = receiveFrom(peer, dir, pass); !received)
      return fail(received.error().message).error();
  }
  (void)writeDeviceFile();
  CV_TRY(setSyncState(db_, "last_sync", formatISO(clock_.now())));
  CV_TRY(setSyncState(db_, "last_error", ""));
  return pass;
}

Result<int> Syncer::sendWaiting() {
  fs::path dir = root() / "changes" / device();
  CV_TRY(makeDirs(dir));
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
    fs::path file = dir / changeFileName(seq);
    // A file of that number that this machine did not write (a crash after
    // writing it leaves the same bytes) is another machine's: never replaced.
    if (std::error_code ec; fs::exists(file, ec)) {
      CV_ASSIGN(there, readFile(file));
      if (there != bytes) return Error{kIdTaken};
    }
    // Written under a temporary name and renamed, so no engine sends half a file.
    CV_TRY(writeFile(file, bytes, kFileMode));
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
Result<int> Syncer::copyAttachments() {
  if (attachments_.empty()) return 0;
  fs::path shared = root() / "attachments";
  CV_TRY(makeDirs(shared));
  CV_TRY(makeDirs(attachments_));
  std::set<std::string> here = attachmentNames(attachments_), there = attachmentNames(shared);
  auto copy = [](const fs::path& from, const fs::path& to, fs::perms mode) -> Result<void> {
    CV_ASSIGN(bytes, readFile(from));
    return writeFile(to, bytes, mode);
  };
  const fs::perms localMode = kFileMode | fs::perms::group_read | fs::perms::others_read;
  int copied = 0;
  for (const std::string& name : here) {
    if (there.count(name)) continue;
    CV_TRY(copy(attachments_ / name, shared / name, kFileMode));
    ++copied;
  }
  for (const std::string& name : there) {
    if (here.count(name)) {
      // An attachment never changes once written, so two sizes under one name
      // mean one copy was taken while an engine was still writing the file in
      // place: the shorter one is the unfinished one.
      std::error_code ec;
      auto ours = fs::file_size(attachments_ / name, ec), theirs = fs::file_size(shared / name, ec);
      if (ec || ours == theirs) continue;
      if (ours < theirs)
        CV_TRY(copy(shared / name, attachments_ / name, localMode));
      else
        CV_TRY(copy(attachments_ / name, shared / name, kFileMode));
    } else {
      CV_TRY(copy(shared / name, attachments_ / name, localMode));
    }
    ++copied;
  }
  return copied;
}

Result<void> Syncer::writeDeviceFile() {
  fs::path dir = root() / "devices";
  CV_TRY(makeDirs(dir));
  Json info = {{"device", device()},
               {"name", syncState(db_, "name")},
               {"schema", kSchemaVersion},
               {"at", formatISO(clock_.now())}};
  return writeFile(dir / (device() + ".json"), info.dump(), kFileMode);
}

Result<void> Syncer::receiveFrom(const std::string& peer, const fs::path& dir, SyncPass& pass) {
  std::map<std::int64_t, fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (auto seq = changeFileSeq(entry.path().filename().string());
        seq && entry.is_regular_file(ec))
      files.emplace(*seq, entry.path());

  CV_TRY(db_.run("INSERT OR IGNORE INTO sync_peers (device) VALUES (?)", {peer}));
  if (auto info = readFile(root() / "devices" / (peer + ".json"))) {
    Json json = Json::parse(*info, nullptr, false);
    if (json.is_object())
      CV_TRY(db_.run("UPDATE sync_peers SET name = ?, seen_at = ? WHERE device = ?",
                     {json.value("name", std::string()), json.value("at", std::string()), peer}));
  }
  CV_ASSIGN(applied, db_.scalar("SELECT applied FROM sync_peers WHERE device = ?", {peer}));

  // One file: applied, or skipped and remembered as damaged; a newer schema stops the pass.
  auto take = [&](std::int64_t seq, const fs::path& file) -> Result<void> {
    auto damaged = [&](const std::string& reason) -> Result<void> {
      ++pass.damaged;
      CV_ASSIGN(tx, db_.begin());
      CV_TRY(db_.run("INSERT OR REPLACE INTO sync_damaged (device, seq, reason) VALUES (?, ?, ?)",
                     {peer, seq, reason}));
      CV_TRY(db_.run("UPDATE sync_peers SET applied = ? WHERE device = ? AND applied < ?",
                     {seq, peer, seq}));
      return tx.commit();
    };
    CV_ASSIGN(bytes, readFile(file));
    auto decoded = decodeChangeFile(bytes);
    if (!decoded) return damaged(decoded.error().message);
    if (decoded->device != peer || decoded->seq != seq) return damaged("named for another file");
    if (decoded->schema > kSchemaVersion) return Error{kUpdateNeeded};
    auto result = applyChangeFile(db_, recorder_.get(), *decoded, device(), beforeApplyCommit);
    if (!result && isDamagedFileError(result.error())) return damaged(result.error().message);
    if (!result) return result.error();
    ++pass.received;
    pass.changes += result->changes;
    pass.keptVersions += result->keptVersions;
    return {};
  };

  // Damaged files get another chance: an engine may have finished them since.
  std::vector<std::int64_t> retry;
  {
    CV_ASSIGN(rows, db_.query("SELECT seq FROM sync_damaged WHERE device = ?", {peer}));
    while (true) {
      CV_ASSIGN(row, rows.step());
      if (!row) break;
      retry.push_back(rows.columnInt(0));
    }
  }
  for (std::int64_t seq : retry) {
    auto file = files.find(seq);
    if (file == files.end()) continue;
    auto bytes = readFile(file->second);
    if (bytes && decodeChangeFile(*bytes)) CV_TRY(take(seq, file->second));
  }

  std::int64_t next = applied + 1;
  while (true) {
    auto file = files.find(next);
    if (file == files.end()) {
      // A gap waits for the engine, unless a base file after it starts the machine afresh.
      auto later = std::find_if(files.upper_bound(next), files.end(),
                                [](const auto& f) { return isBaseFile(f.second); });
      if (later == files.end()) break;
      file = later;
      next = later->first;
    }
    if (auto taken = take(next, file->second); !taken) {
      if (!fs::exists(file->second, ec)) break;  // removed meanwhile: next pass
      return taken.error();
    }
    ++next;
  }
  return {};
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
          "SELECT device, name, applied, seen_at FROM sync_peers ORDER BY name, device")) {
    while (auto row = rows->step()) {
      if (!*row) break;
      machines.push_back({{"device", std::string(rows->columnText(0))},
                          {"name", std::string(rows->columnText(1))},
                          {"applied", rows->columnInt(2)},
                          {"lastSeen", textOrNull(std::string(rows->columnText(3)))}});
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
