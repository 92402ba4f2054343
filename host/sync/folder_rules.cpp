/*
 * Decides whether a chosen sync folder can be used and which folder names are machine ids, and
 * supplies this computer's default name.
 */
#include "sync/folder_rules.h"

#include <unistd.h>

#include <cctype>

namespace corvella {
namespace fs = std::filesystem;

Result<void> checkSyncFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec))
    return Error{"The sync folder is missing: " + folder.string()};
  if (::access(folder.c_str(), W_OK) != 0)
    return Error{"The sync folder is read-only: " + folder.string()};
  return {};
}

bool isMachineId(std::string_view name) {
  if (name.size() != 36) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // Groups of 8-4-4-4-12 put the dashes here; the other 32 characters may be hex digits of
    // either case.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string defaultMachineName() {
  char name[256] = {};
  // The byte held back keeps a cut-off name terminated.
  if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "This computer";
  return name;
}

}  // namespace corvella
