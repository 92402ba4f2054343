/*
 * Writes this machine's description to the shared folder as JSON, and copies what a peer's file
 * says into the peer's row of sync_peers.
 */
#include "sync/device_files.h"

#include <nlohmann/json.hpp>

#include "db/schema.h"

namespace corvella {

using Json = nlohmann::json;

Result<void> writeOwnDeviceFile(const SharedFolder& folder, const std::string& self,
                                const std::string& name, TimePoint now) {
  Json info = {{"device", self}, {"name", name}, {"schema", kSchemaVersion}, {"at", formatISO(now)}};
  return folder.writeDeviceFile(self, info.dump());
}

Result<void> notePeer(Database& db, const SharedFolder& folder, const std::string& peer) {
  // Comes before the file is read, so a peer without a usable file still has its row.
  CV_TRY(db.run("INSERT OR IGNORE INTO sync_peers (device) VALUES (?)", {peer}));
  CV_ASSIGN(info, folder.readDeviceFile(peer));
  if (info.status != FileRead::Status::kRead) return {};
  Json json = Json::parse(info.bytes, nullptr, false);
  if (!json.is_object()) return {};
  // A field that is missing or not a string counts as empty, and the update below then stores that
  // empty text over the earlier value.
  auto field = [&](const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : "";
  };
  return db.run("UPDATE sync_peers SET name = ?, seen_at = ? WHERE device = ?",
                {field("name"), field("at"), peer});
}

}  // namespace corvella
