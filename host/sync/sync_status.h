#pragma once

#include <nlohmann/json.hpp>

#include "db/database.h"

namespace corvella {

// What Settings → Sync shows, as every sync operation answers it: the folder,
// this machine, the last pass, what waits, the machines seen, the conflicts
// kept as versions and the damaged files refused, and whether the folder is
// encrypted. `enabled` says whether changes are being recorded, `unlocked`
// whether this machine holds the folder key.
nlohmann::json syncStatus(Database& db, bool enabled, bool unlocked);

}  // namespace corvella
