#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvella {

// What one pass did.
struct SyncPass {
  int sent = 0;              // files written to the folder
  int received = 0;          // other machines' files applied
  std::int64_t changes = 0;  // rows those files changed here
  int keptVersions = 0;      // note texts that lost a conflict, kept as versions
  int damaged = 0;           // files refused as damaged
  int attachments = 0;       // attachment files copied either way
  int waitingForUpdate = 0;  // machines whose next file needs a newer version of this program
  // Ids of the notes other machines' files changed here.
  std::vector<std::string> notes = {};
};

}  // namespace corvella
