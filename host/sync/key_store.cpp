/*
 * Remembers an unlocked folder key on this machine, in the desktop's secret service or in a JSON
 * file in the data folder. MachineKeyStore owns a file store and turns to it when the service
 * cannot store the key or returns no usable one. Both keep the key as hex text and look it up by
 * key id, so a key kept for another folder is not handed back.
 */
#include "sync/key_store.h"

#include <libsecret/secret.h>
#include <sodium.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/data_dir.h"
#include "core/log.h"

namespace corvella {
namespace fs = std::filesystem;
namespace {

using Json = nlohmann::json;

constexpr const char* kKeyFile = "sync-folder-key.json";

class FileKeyStore : public KeyStore {
 public:
  explicit FileKeyStore(fs::path dir) : dir_(std::move(dir)) {}

  Result<void> keep(const std::string& keyId, const SecretBytes& key) override {
    std::string hex(key.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
    hex.pop_back();
    // Written by hand, not through a JSON value, so no copy of the key is left unzeroed.
    std::string text;
    // Reserving first keeps the appends from reallocating, which would free a buffer with key
    // digits still in it. The fixed text takes 21 of the 32 spare bytes. The id goes in unescaped,
    // so it must hold no quote or backslash; folderKeyId gives plain hex.
    text.reserve(keyId.size() + hex.size() + 32);
    text.append("{\"keyId\":\"").append(keyId).append("\",\"key\":\"").append(hex).append("\"}");
    wipeText(hex);
    CV_TRY(makePrivateDir(dir_));
    auto written = writeFile(dir_ / kKeyFile, text, fs::perms::owner_read | fs::perms::owner_write);
    wipeText(text);
    return written;
  }

  std::optional<SecretBytes> find(const std::string& keyId) override {
    auto text = readFile(dir_ / kKeyFile);
    if (!text) return std::nullopt;
    Json json = Json::parse(*text, nullptr, false);
    wipeText(*text);
    if (!json.is_object() || json.value("keyId", "") != keyId) return std::nullopt;
    auto stored = json.find("key");
    if (stored == json.end() || !stored->is_string()) return std::nullopt;
    // Moved, not copied: a copy would leave the digits in the JSON value after the wipe.
    std::string hex = std::move(stored->get_ref<std::string&>());
    SecretBytes key(hex.size() / 2);
    std::size_t size = 0;
    // 64 digits give 32 bytes. Empty, odd-length or non-hex text counts as no key.
    bool ok = !hex.empty() &&
              sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &size,
                             nullptr) == 0 &&
              size == key.size();
    wipeText(hex);
    if (!ok) return std::nullopt;
    return key;
  }

  void forget() override {
    std::error_code ec;
    fs::remove(dir_ / kKeyFile, ec);
  }

  std::string where() const override { return "a file in the data folder"; }

 private:
  fs::path dir_;
};

// With no flags set, libsecret matches the schema's name as well as the key id, so renaming it
// would hide keys already stored. The null name ends the attribute list.
const SecretSchema* schema() {
  static const SecretSchema s = {
      "app.corvella.SyncFolderKey",
      SECRET_SCHEMA_NONE,
      {{"key-id", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &s;
}

// The secret service first; the data folder's file where none answers.
class MachineKeyStore : public KeyStore {
 public:
  explicit MachineKeyStore(std::unique_ptr<KeyStore> file) : file_(std::move(file)) {}

  Result<void> keep(const std::string& keyId, const SecretBytes& key) override {
    std::string hex(key.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
    GError* error = nullptr;
    gboolean stored =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Corvella sync folder key",
                                   hex.c_str(), nullptr, &error, "key-id", keyId.c_str(), nullptr);
    wipeText(hex);
    if (stored) {
      usedService_ = true;
      // The file goes only after the service has taken the key; the other order could lose both
      // copies.
      file_->forget();  // one place only
      return {};
    }
    logLine(LogLevel::Info,
            "corvella: sync: no secret service (%s); the folder key is kept in "
            "the data folder",
            error ? error->message : "unknown");
    if (error) g_error_free(error);
    usedService_ = false;
    return file_->keep(keyId, key);
  }

  std::optional<SecretBytes> find(const std::string& keyId) override {
    GError* error = nullptr;
    gchar* hex =
        secret_password_lookup_sync(schema(), nullptr, &error, "key-id", keyId.c_str(), nullptr);
    // A failed lookup and a key that is not there are treated alike: hex is null and the file is
    // asked.
    if (error) g_error_free(error);
    if (hex) {
      std::size_t length = std::strlen(hex);
      SecretBytes key(length / 2);
      std::size_t size = 0;
      bool ok = sodium_hex2bin(key.data(), key.size(), hex, length, nullptr, &size, nullptr) == 0 &&
                size == key.size();
      secret_password_free(hex);  // zeroes it
      // Text that does not decode also falls through to the file.
      if (ok) {
        usedService_ = true;
        return key;
      }
    }
    return file_->find(keyId);
  }

  void forget() override {
    GError* error = nullptr;
    // No attribute is named, so this clears the unlocked items of this schema under whatever key
    // id.
    secret_password_clear_sync(schema(), nullptr, &error, nullptr);
    if (error) g_error_free(error);
    file_->forget();
  }

  std::string where() const override {
    return usedService_ ? "the desktop's secret service" : file_->where();
  }

 private:
  std::unique_ptr<KeyStore> file_;
  // Set by a store or lookup that worked, cleared when a store falls back; before either, where()
  // names the file.
  bool usedService_ = false;
};

}  // namespace

std::unique_ptr<KeyStore> fileKeyStore(fs::path dataFolder) {
  return std::make_unique<FileKeyStore>(std::move(dataFolder));
}

std::unique_ptr<KeyStore> machineKeyStore() {
  auto dir = dataDir();
  auto file = fileKeyStore(dir ? *dir : fs::path());
  // The test suites keep the key in the data folder: no test touches the user's keyring.
  const char* fileOnly = std::getenv("CORVELLA_NO_SECRET_SERVICE");
  // Only the exact value 1 turns the service off; 0 or "true" leaves it in use.
  if (fileOnly && std::string_view(fileOnly) == "1") return file;
  return std::make_unique<MachineKeyStore>(std::move(file));
}

}  // namespace corvella
