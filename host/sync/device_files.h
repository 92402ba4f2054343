#pragma once

#include <string>

#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"
#include "sync/shared_folder.h"

namespace corvella {

// Each machine's devices/<machine id>.json: its name and when it last synced,
// for the other machines' Settings to show.

// Writes this machine's file, named `name`, as of `now`.
Result<void> writeOwnDeviceFile(const SharedFolder& folder, const std::string& self,
                                const std::string& name, TimePoint now);

// Makes sure sync_peers knows `peer`, with the name and moment its device
// file gives; a missing or unreadable file leaves what was known.
Result<void> notePeer(Database& db, const SharedFolder& folder, const std::string& peer);

}  // namespace corvella
