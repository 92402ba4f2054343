/*
 * Builds the JSON status from the sync tables, reading them afresh on each call and writing
 * nothing. syncStatus fills the single values from sync_state and takes its lists from the helpers
 * above it. A failed query is not reported: it shows as an empty list, a null or a zero, so the
 * status can always be answered.
 */
#include "sync/sync_status.h"

#include <string>

#include "sync/folder_rules.h"
#include "sync/sync_store.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

// syncState gives "" for a missing key and for a failed query alike, so both reach the screen as
// null.
Json textOrNull(const std::string& text) {
  return text.empty() ? Json(nullptr) : Json(text);
}

Json machines(Database& db) {
  Json out = Json::array();
  if (auto rows = db.query(
          "SELECT device, name, applied, seen_at, needs_update FROM sync_peers "
          "ORDER BY name, device")) {
    while (auto row = rows->step()) {
      // A step that succeeds without a row is the end of the result; a failed step ends the loop
      // too, keeping the rows read so far.
      if (!*row) break;
      out.push_back({{"device", std::string(rows->columnText(0))},
                     {"name", std::string(rows->columnText(1))},
                     {"applied", rows->columnInt(2)},
                     {"lastSeen", textOrNull(std::string(rows->columnText(3)))},
                     {"needsUpdate", rows->columnInt(4) != 0}});
    }
  }
  return out;
}

Json conflicts(Database& db) {
  Json out = Json::array();
  // The left join keeps a conflict whose note is no longer in notes. Only the 20 newest are
  // listed.
  if (auto rows = db.query("SELECT c.note_id, c.version_id, c.at, n.title FROM sync_conflicts c "
                           "LEFT JOIN notes n ON n.id = c.note_id ORDER BY c.at DESC LIMIT 20")) {
    while (auto row = rows->step()) {
      if (!*row) break;
      out.push_back({{"noteId", std::string(rows->columnText(0))},
                     {"versionId", std::string(rows->columnText(1))},
                     {"at", std::string(rows->columnText(2))},
                     {"title", std::string(rows->columnText(3))}});
    }
  }
  return out;
}

// Files from a device without a sync_peers row are still listed, thanks to the left join.
Json damaged(Database& db) {
  Json out = Json::array();
  if (auto rows =
          db.query("SELECT d.device, p.name, d.seq, d.reason FROM sync_damaged d "
                   "LEFT JOIN sync_peers p ON p.device = d.device ORDER BY d.device, d.seq")) {
    while (auto row = rows->step()) {
      if (!*row) break;
      out.push_back({{"device", std::string(rows->columnText(0))},
                     {"name", std::string(rows->columnText(1))},
                     {"seq", rows->columnInt(2)},
                     {"reason", std::string(rows->columnText(3))}});
    }
  }
  return out;
}

// Whether the folder is encrypted, whether this machine holds its key, and
// the machines (by id and name) with plain change files still in it.
Json encryption(Database& db, bool unlocked) {
  const bool enabled = syncState(db, "encrypted") == "1";
  Json plain = Json::array();
  // Parsing with exceptions off turns unreadable text, such as the "" of an unset key, into a
  // value that is no array, and the loop then runs over an empty one.
  Json ids = Json::parse(syncState(db, "plain_machines"), nullptr, false);
  const std::string self = syncState(db, "device");
  for (const Json& id : ids.is_array() ? ids : Json::array()) {
    if (!id.is_string()) continue;
    std::string device = id.get<std::string>(), name;
    // This machine's name is kept in sync_state, the others' in sync_peers; a device found in
    // neither keeps an empty name.
    if (device == self) {
      name = syncState(db, "name");
    } else if (auto rows = db.query("SELECT name FROM sync_peers WHERE device = ?", {device})) {
      if (auto row = rows->step(); row && *row) name = std::string(rows->columnText(0));
    }
    plain.push_back({{"device", device}, {"name", name}, {"thisMachine", device == self}});
  }
  // With "encrypted" unset, the answer is unlocked false, no plain machines and a null keyKeptIn,
  // even if the caller passes unlocked as true or plain_machines still holds ids.
  return {{"enabled", enabled},
          {"unlocked", enabled && unlocked},
          {"plainMachines", enabled ? plain : Json::array()},
          {"keyKeptIn", textOrNull(enabled && unlocked ? syncState(db, "key_kept_in") : "")}};
}

}  // namespace

Json syncStatus(Database& db, bool enabled, bool unlocked) {
  Json out = Json::object();
  out["enabled"] = enabled;
  out["folder"] = textOrNull(syncState(db, "folder"));
  out["device"] = textOrNull(syncState(db, "device"));
  std::string name = syncState(db, "name");
  // The default name is only shown, not stored here.
  out["machineName"] = name.empty() ? defaultMachineName() : name;
  out["lastSync"] = textOrNull(syncState(db, "last_sync"));
  out["lastError"] = textOrNull(syncState(db, "last_error"));
  auto waiting = db.scalar("SELECT count(*) FROM sync_outbox");
  out["waiting"] = waiting ? *waiting : 0;
  out["machines"] = machines(db);
  out["conflicts"] = conflicts(db);
  out["damaged"] = damaged(db);
  out["encryption"] = encryption(db, unlocked);
  return out;
}

}  // namespace corvella
