#pragma once

#include <cstdint>
#include <string>

#include "core/result.h"
#include "db/database.h"

namespace corvella {

// This machine's own sync bookkeeping, kept in the database beside the
// user's tables (and never carried to other machines):
//   sync_state     key/value: the folder, this machine's id and name, the next sequence number
//   sync_outbox    changesets committed here and not yet written to the folder
//   sync_peers     per other machine: its name, how far its files are applied, when it was
//                  seen, whether its next file waits for a newer version of this program
//   sync_rows      per row: when and on which machine it last changed, for conflicts
//   sync_damaged   files refused as damaged, read again once they change
//   sync_conflicts note texts that lost a conflict and were kept as versions
Result<void> makeSyncTables(Database& db);

// A sync_state value, or "" when unset.
std::string syncState(Database& db, const std::string& key);
Result<void> setSyncState(Database& db, const std::string& key, const std::string& value);

// Notes in sync_rows when and on which machine a row last changed.
Result<void> stampRow(Database& db, const std::string& table, const std::string& id,
                      const std::string& at, const std::string& device);

}  // namespace corvella
