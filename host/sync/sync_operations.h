#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "core/result.h"

namespace corvella {

// The bound operations of the Settings "Sync" section; each answers the
// status as GetSyncStatus gives it.
Result<nlohmann::json> GetSyncStatus(App& app);
// The folder the user picked, or "" when they cancelled.
Result<std::string> ChooseSyncFolder(App& app);
Result<nlohmann::json> StartSync(App& app, const std::string& folder,
                                 const std::string& machineName);
Result<nlohmann::json> SyncNow(App& app);
Result<nlohmann::json> StopSync(App& app);
Result<nlohmann::json> SetSyncMachineName(App& app, const std::string& name);
// Encrypts the folder: {"recoveryCode", "status"}. The passphrases are zeroed once used.
Result<nlohmann::json> EncryptSyncFolder(App& app, std::string passphrase, std::string repeated);
// Opens an encrypted folder with its passphrase or recovery code.
Result<nlohmann::json> UnlockSyncFolder(App& app, std::string passphraseOrCode);
Result<nlohmann::json> ChangeSyncPassphrase(App& app, std::string old, std::string passphrase,
                                            std::string repeated);

}  // namespace corvella
