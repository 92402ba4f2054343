#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/secret_bytes.h"

namespace corvella {

// <folder>/corvella/key.json: the folder key, wrapped twice, in the clear
// only inside this program. Every machine that shares the folder reads it.
//   format      1; a newer one is refused, never guessed at
//   keyId       names the folder key (a hash of it), so a machine knows the key it holds
//   passphrase  the key sealed under Argon2id(passphrase, salt) with the costs written beside it
//   recovery    the key sealed under a hash of the recovery code and its own salt
// Each wrap is XChaCha20-Poly1305 with the wrap's purpose as additional data.
inline constexpr std::string_view kKeyFileName = "key.json";
inline constexpr int kKeyFileFormat = 1;
inline constexpr std::size_t kFolderKeyBytes = 32;
inline constexpr std::size_t kMaxKeyFileBytes = 16 * 1024;

// What Argon2id costs. Moderate is libsodium's own; tests that make many keys take less.
struct KdfCost {
  std::uint64_t ops = 0;
  std::size_t memory = 0;
  static KdfCost moderate();
  static KdfCost interactive();
};

struct KeyWrap {
  std::string salt, nonce, sealed;  // raw bytes
};

struct KeyFile {
  std::string keyId;
  KdfCost cost;
  KeyWrap passphrase, recovery;
};

std::string encodeKeyFile(const KeyFile& file);
// A file damaged or from a newer version of this program: a clear message, kind kDamaged.
Result<KeyFile> decodeKeyFile(std::string_view bytes);

// The id of a folder key, as the key file names it.
std::string folderKeyId(const SecretBytes& key);

// A new folder key under a passphrase, with its recovery code.
struct NewFolderKey {
  KeyFile file;
  SecretBytes key;
  std::string recoveryCode;
};
Result<NewFolderKey> makeFolderKey(std::string_view passphrase, KdfCost cost);

// The folder key from the passphrase or the recovery code; a wrong one, or a
// code with a typo (its group named), is an error of kind kDamaged.
Result<SecretBytes> unlockFolderKey(const KeyFile& file, std::string_view passphraseOrCode);

// The same key wrapped under a new passphrase; the recovery code stays.
Result<KeyFile> rewrapFolderKey(const KeyFile& file, const SecretBytes& key,
                                std::string_view newPassphrase);

// The rules a new passphrase meets, typed twice.
Result<void> checkNewPassphrase(std::string_view passphrase, std::string_view repeated);
inline constexpr std::size_t kMinPassphraseLength = 10;

inline constexpr const char* kWrongPassphrase = "That passphrase does not open this sync folder";

}  // namespace corvella
