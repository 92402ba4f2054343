#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/result.h"
#include "sync/secret_bytes.h"

namespace corvella {

// Where this machine keeps the folder key once the user has unlocked the
// folder, so that it need not be typed again. What the key protects is the
// folder's copy in the cloud drive or share, not this machine: the database
// beside it holds every note in the clear anyway.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // Keeps `key` under its id, replacing the one kept before.
  virtual Result<void> keep(const std::string& keyId, const SecretBytes& key) = 0;
  // The key kept under the id, if any.
  virtual std::optional<SecretBytes> find(const std::string& keyId) = 0;
  virtual void forget() = 0;
  // For the README's and the status's words: "the desktop's secret service", "a file ...".
  virtual std::string where() const = 0;
};

// The data folder's "sync-folder-key.json", mode 0600 in a 0700 folder, as the clipper token is.
std::unique_ptr<KeyStore> fileKeyStore(std::filesystem::path dataFolder);

// The desktop's secret service (GNOME Keyring, KWallet) where one runs, else
// the data folder's file; a key is looked for in both. With
// CORVELLA_NO_SECRET_SERVICE=1 (the test suites), the file only.
std::unique_ptr<KeyStore> machineKeyStore();

}  // namespace corvella
