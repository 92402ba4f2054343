#include "sync/receive_machine.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "sync/device_files.h"
#include "sync/receive_change_file.h"

namespace corvella {
namespace {

// What became of one file.
enum class Taken { kDone, kGone, kNewer };

// A file refused whole: remembered with what stood under its name, and passed.
Result<Taken> refuse(const Receiving& r, const std::string& peer, std::int64_t seq,
                     const std::string& reason, const std::string& fingerprint, SyncPass& pass) {
  ++pass.damaged;
  CV_ASSIGN(tx, r.db.begin());
  CV_TRY(r.db.run(
      "INSERT OR REPLACE INTO sync_damaged (device, seq, reason, fingerprint) VALUES (?, ?, ?, ?)",
      {peer, seq, reason, fingerprint}));
  CV_TRY(r.db.run("UPDATE sync_peers SET applied = ? WHERE device = ? AND applied < ?",
                  {seq, peer, seq}));
  CV_TRY(tx.commit());
  return Taken::kDone;
}

// One file: applied, or refused whole and remembered as damaged, or (from a
// newer schema) left where it is with this machine's files stopped before it.
// In an encrypted folder a plain file is taken only from before its machine
// held the key: numbered below its first sealed file, or from a machine that
// has not changed over yet.
Result<Taken> take(const Receiving& r, const MachineFolder& peer, std::int64_t seq,
                   const std::string& name, std::optional<std::int64_t> firstSealed,
                   SyncPass& pass) {
  CV_ASSIGN(read, peer.readChangeFile(name));
  if (read.status == FileRead::Status::kMissing) return Taken::kGone;
  if (read.status == FileRead::Status::kRefused)
    return refuse(r, peer.id(), seq, read.reason, read.fingerprint, pass);
  if (r.folder.sealing() && !read.sealed && firstSealed && seq >= *firstSealed)
    return refuse(r, peer.id(), seq, "not sealed with the folder key", read.fingerprint, pass);
  CV_ASSIGN(received, receiveChangeFile(r.db, r.recorder, read.bytes, peer.id(), seq, r.self,
                                        r.beforeApplyCommit));
  switch (received.outcome) {
    case Received::Outcome::kRefused:
      return refuse(r, peer.id(), seq, received.reason, read.fingerprint, pass);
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
}

// A damaged file is read again once it changes: an engine may have finished it since.
Result<void> retryDamaged(const Receiving& r, const MachineFolder& peer,
                          const std::map<std::int64_t, std::string>& files,
                          std::optional<std::int64_t> firstSealed, SyncPass& pass) {
  std::vector<std::pair<std::int64_t, std::string>> retry;
  {
    CV_ASSIGN(rows, r.db.query("SELECT seq, fingerprint FROM sync_damaged WHERE device = ?",
                               {peer.id()}));
    while (true) {
      CV_ASSIGN(row, rows.step());
      if (!row) break;
      retry.emplace_back(rows.columnInt(0), std::string(rows.columnText(1)));
    }
  }
  for (const auto& [seq, fingerprint] : retry) {
    auto file = files.find(seq);
    if (file == files.end() || peer.fingerprint(file->second) == fingerprint) continue;
    CV_TRY(take(r, peer, seq, file->second, firstSealed, pass));
  }
  return {};
}

}  // namespace

Result<void> receiveMachine(const Receiving& r, const MachineFolder& peer, SyncPass& pass) {
  // Every name shaped as a change file, whatever stands there: one that is
  // not a plain file is refused when its turn comes, not waited for.
  const std::map<std::int64_t, std::string> files = peer.changeFiles();
  CV_TRY(notePeer(r.db, r.folder, peer.id()));
  CV_ASSIGN(applied, r.db.scalar("SELECT applied FROM sync_peers WHERE device = ?", {peer.id()}));
  const std::optional<std::int64_t> firstSealed =
      r.folder.sealing() ? peer.firstSealedFile() : std::nullopt;
  CV_TRY(retryDamaged(r, peer, files, firstSealed, pass));

  bool newer = false;
  std::int64_t next = applied + 1;
  while (true) {
    auto file = files.find(next);
    if (file == files.end()) {
      // A gap waits for the engine, unless a base file after it starts the machine afresh.
      auto later = std::find_if(files.upper_bound(next), files.end(),
                                [&](const auto& f) { return peer.isBaseFile(f.second); });
      if (later == files.end()) break;
      file = later;
      next = later->first;
    }
    CV_ASSIGN(taken, take(r, peer, next, file->second, firstSealed, pass));
    if (taken == Taken::kGone) break;  // removed meanwhile: next pass
    if (taken == Taken::kNewer) {
      newer = true;
      break;
    }
    ++next;
  }
  // Only this machine's files wait for the update; the others' go on.
  pass.waitingForUpdate += newer;
  return r.db.run("UPDATE sync_peers SET needs_update = ? WHERE device = ?",
                  {std::int64_t(newer), peer.id()});
}

}  // namespace corvella
