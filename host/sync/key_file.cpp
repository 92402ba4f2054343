/*
 * Makes, seals and opens the random key of an encrypted sync folder, and turns its key file to and
 * from JSON. makeFolderKey wraps one key twice, under a key derived from the passphrase and under
 * another derived from a recovery code, each with its own salt. unlockFolderKey goes back by
 * either way and accepts a result only when its hash matches the file's key id. A new passphrase
 * replaces one wrap, so the folder key and the code stay as they were. The wrapping code relies on
 * the lengths and costs that decodeKeyFile has checked.
 */
#include "sync/key_file.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "sync/recovery_code.h"

namespace corvella {
namespace {

using Json = nlohmann::json;

using namespace std::string_view_literals;
// The sv suffix keeps the text after the embedded NUL. Built from a plain C string, both views
// would end at the NUL and be equal, and one kind of wrap could pass for the other.
constexpr std::string_view kPassphraseWrap = "corvella folder key\0passphrase"sv;
constexpr std::string_view kRecoveryWrap = "corvella folder key\0recovery"sv;
constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// The cipher adds a 16-byte tag and no padding, so the 32-byte key seals to 48 bytes.
constexpr std::size_t kSealedKeyBytes = kFolderKeyBytes + crypto_aead_xchacha20poly1305_ietf_ABYTES;

// A file in a shared folder names its own costs: they are held to what this
// program would ever choose, so no planted file makes a machine spend gigabytes.
constexpr std::uint64_t kMaxOps = crypto_pwhash_OPSLIMIT_SENSITIVE;
constexpr std::size_t kMaxMemory = crypto_pwhash_MEMLIMIT_SENSITIVE;

Error damagedFile(const std::string& why) {
  return Error{"The sync folder's key file is damaged (" + why + ")", ErrorKind::kDamaged};
}

const unsigned char* u(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* u(std::string& s) {
  return reinterpret_cast<unsigned char*>(s.data());
}

// Each wrap draws a fresh nonce; 24 bytes are long enough to pick at random without keeping a
// counter. The salt is only carried along, so that wrapKey can be derived again later.
KeyWrap wrap(const SecretBytes& wrapKey, const SecretBytes& key, std::string salt,
             std::string_view purpose) {
  KeyWrap out{std::move(salt), std::string(kNonceBytes, '\0'), std::string(kSealedKeyBytes, '\0')};
  randombytes_buf(out.nonce.data(), out.nonce.size());
  unsigned long long size = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(out.sealed.data()),
                                             &size, key.data(), key.size(), u(purpose),
                                             purpose.size(), nullptr, u(out.nonce), wrapKey.data());
  return out;
}

// Needs a full-length nonce and exactly kSealedKeyBytes of sealed data, because the cipher writes
// the sealed size less its tag into a 32-byte buffer. A wrong key, a changed byte and the wrong
// purpose all fail alike.
Result<SecretBytes> unwrap(const SecretBytes& wrapKey, const KeyWrap& w, std::string_view purpose) {
  SecretBytes key(kFolderKeyBytes);
  unsigned long long size = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(key.data(), &size, nullptr, u(w.sealed),
                                                 w.sealed.size(), u(purpose), purpose.size(),
                                                 u(w.nonce), wrapKey.data()) != 0)
    return Error{"does not open", ErrorKind::kDamaged};
  return key;
}

// The same passphrase, salt and costs give the same key, which is why the file stores the last
// two. The salt must be kSaltBytes long: crypto_pwhash takes no length for it.
Result<SecretBytes> passphraseKey(std::string_view passphrase, const std::string& salt,
                                  KdfCost cost) {
  SecretBytes out(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
  if (crypto_pwhash(out.data(), out.size(), passphrase.data(), passphrase.size(), u(salt), cost.ops,
                    cost.memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return Error{"not enough memory to check the passphrase"};
  return out;
}

SecretBytes recoveryKey(const SecretBytes& code, const std::string& salt) {
  SecretBytes out(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
  // The code is 160 random bits: it needs no stretching, only a salt.
  crypto_generichash(out.data(), out.size(), code.data(), code.size(), u(salt), salt.size());
  return out;
}

std::string randomText(std::size_t size) {
  std::string out(size, '\0');
  randombytes_buf(out.data(), out.size());
  return out;
}

std::string base64Encode(const std::string& bytes) {
  // The length macro counts a closing NUL: a 16-byte salt needs 25, of which 24 characters are
  // kept.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), u(bytes), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

std::optional<std::string> base64Decode(const std::string& text) {
  // Decoded bytes are always fewer than the characters they came from, so this buffer is large
  // enough. With no ignored characters and no end pointer given, a space or trailing text fails
  // the whole decode.
  std::string out(text.size(), '\0');
  std::size_t size = 0;
  if (sodium_base642bin(u(out), out.size(), text.data(), text.size(), nullptr, &size, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(size);
  return out;
}

Json wrapJson(const KeyWrap& w) {
  return {{"salt", base64Encode(w.salt)},
          {"nonce", base64Encode(w.nonce)},
          {"sealed", base64Encode(w.sealed)}};
}

Result<KeyWrap> wrapFrom(const Json& json, const char* which) {
  auto field = [&](const char* key, std::size_t size) -> Result<std::string> {
    auto found = json.find(key);
    if (found == json.end() || !found->is_string())
      return damagedFile(std::string(which) + " " + key + " missing");
    auto bytes = base64Decode(found->get<std::string>());
    // Exact lengths are required because the salt and nonce are later read at fixed sizes and
    // unwrap's buffer fits only one sealed size.
    if (!bytes || bytes->size() != size)
      return damagedFile(std::string(which) + " " + key + " malformed");
    return std::move(*bytes);
  };
  // A wrap absent from the file arrives as null, the default decodeKeyFile passes, and is reported
  // here by its own name.
  if (!json.is_object()) return damagedFile(std::string(which) + " missing");
  CV_ASSIGN(salt, field("salt", kSaltBytes));
  CV_ASSIGN(nonce, field("nonce", kNonceBytes));
  CV_ASSIGN(sealed, field("sealed", kSealedKeyBytes));
  return KeyWrap{std::move(salt), std::move(nonce), std::move(sealed)};
}

}  // namespace

KdfCost KdfCost::moderate() {
  return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

KdfCost KdfCost::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// The costs are written out so that another machine can derive the same wrapping key. Raw bytes go
// through base64 because JSON strings must be UTF-8.
std::string encodeKeyFile(const KeyFile& file) {
  Json json = {
      {"format", kKeyFileFormat},
      {"keyId", file.keyId},
      {"kdf", {{"name", "argon2id13"}, {"ops", file.cost.ops}, {"memory", file.cost.memory}}},
      {"passphrase", wrapJson(file.passphrase)},
      {"recovery", wrapJson(file.recovery)}};
  return json.dump(2) + "\n";
}

Result<KeyFile> decodeKeyFile(std::string_view bytes) {
  if (bytes.size() > kMaxKeyFileBytes) return damagedFile("too large");
  // With exceptions off, bad JSON comes back as a discarded value, which the object check below
  // turns away.
  Json json = Json::parse(bytes, nullptr, false);
  if (!json.is_object()) return damagedFile("not JSON");
  auto format = json.find("format");
  if (format == json.end() || !format->is_number_integer()) return damagedFile("no format");
  // The format is judged before the other fields, so a newer file gets the advice to update even
  // if its layout has changed.
  if (format->get<std::int64_t>() > kKeyFileFormat)
    return Error{
        "This sync folder was encrypted by a newer version of Corvella: update Corvella "
        "on this machine to open it",
        ErrorKind::kDamaged};
  if (format->get<std::int64_t>() != kKeyFileFormat) return damagedFile("unknown format");
  KeyFile file;
  auto id = json.find("keyId");
  if (id == json.end() || !id->is_string() || id->get<std::string>().size() != 32)
    return damagedFile("no key id");
  file.keyId = id->get<std::string>();
  auto kdf = json.find("kdf");
  if (kdf == json.end() || !kdf->is_object() || kdf->value("name", Json()) != "argon2id13")
    return damagedFile("unknown key derivation");
  auto ops = kdf->find("ops"), memory = kdf->find("memory");
  // The unsigned test refuses -1, which would otherwise convert to a huge cost.
  if (ops == kdf->end() || memory == kdf->end() || !ops->is_number_unsigned() ||
      !memory->is_number_unsigned())
    return damagedFile("no key derivation costs");
  file.cost = {ops->get<std::uint64_t>(), memory->get<std::size_t>()};
  // Below libsodium's minimum crypto_pwhash fails, and unlocking would then blame a lack of
  // memory.
  if (file.cost.ops < crypto_pwhash_OPSLIMIT_MIN || file.cost.ops > kMaxOps ||
      file.cost.memory < crypto_pwhash_MEMLIMIT_MIN || file.cost.memory > kMaxMemory)
    return damagedFile("key derivation costs out of range");
  CV_ASSIGN(pass, wrapFrom(json.value("passphrase", Json()), "passphrase"));
  CV_ASSIGN(recovery, wrapFrom(json.value("recovery", Json()), "recovery"));
  file.passphrase = std::move(pass);
  file.recovery = std::move(recovery);
  return file;
}

// The folder key goes in as the hash's key and the fixed text as its message, so the id can stand
// in the clear without giving the key away. Its 16 bytes make 32 hex digits, the length
// decodeKeyFile expects.
std::string folderKeyId(const SecretBytes& key) {
  constexpr std::string_view kPurpose = "corvella folder key id";
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, u(kPurpose), kPurpose.size(), key.data(), key.size());
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return hex;
}

Result<void> checkNewPassphrase(std::string_view passphrase, std::string_view repeated) {
  // Counted in characters, not bytes: UTF-8 continuation bytes do not count.
  std::size_t characters = 0;
  // For example, é is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not.
  for (unsigned char c : passphrase) characters += (c & 0xC0) != 0x80;
  if (characters < kMinPassphraseLength)
    return Error{"The passphrase needs at least " + std::to_string(kMinPassphraseLength) +
                 " characters"};
  if (passphrase != repeated) return Error{"The two passphrases differ"};
  return {};
}

// Takes the passphrase as given; the rules in checkNewPassphrase are a separate call.
Result<NewFolderKey> makeFolderKey(std::string_view passphrase, KdfCost cost) {
  CV_TRY(ensureSodium());
  NewFolderKey made{{}, randomSecret(kFolderKeyBytes), {}};
  made.file.keyId = folderKeyId(made.key);
  made.file.cost = cost;
  std::string salt = randomText(kSaltBytes);
  // The wrapping key is derived before the salt is moved into the wrap.
  CV_ASSIGN(byPassphrase, passphraseKey(passphrase, salt, cost));
  made.file.passphrase = wrap(byPassphrase, made.key, std::move(salt), kPassphraseWrap);
  RecoveryCode code = newRecoveryCode();
  std::string recoverySalt = randomText(kSaltBytes);
  SecretBytes byCode = recoveryKey(code.secret, recoverySalt);
  made.file.recovery = wrap(byCode, made.key, std::move(recoverySalt), kRecoveryWrap);
  // The file holds what the code opens, not the code itself, so its text cannot be recovered from
  // there.
  made.recoveryCode = std::move(code.text);
  return made;
}

// A recovery code costs one quick hash, so it is tried before the slow Argon2id. Its failure is
// held back, not returned, until the passphrase has been tried as well.
Result<SecretBytes> unlockFolderKey(const KeyFile& file, std::string_view passphraseOrCode) {
  CV_TRY(ensureSodium());
  std::optional<Error> codeError;
  if (looksLikeRecoveryCode(passphraseOrCode)) {
    auto code = readRecoveryCode(passphraseOrCode);
    if (code) {
      auto key = unwrap(recoveryKey(*code, file.recovery.salt), file.recovery, kRecoveryWrap);
      // The tag shows that the wrap opened; the id shows that what came out is the key this file
      // names.
      if (key && folderKeyId(*key) == file.keyId) return key;
      codeError = Error{"That recovery code does not open this sync folder", ErrorKind::kDamaged};
    } else {
      codeError = code.error();
    }
  }
  // Shaped as a code or not, it may be the passphrase.
  CV_ASSIGN(byPassphrase, passphraseKey(passphraseOrCode, file.passphrase.salt, file.cost));
  auto key = unwrap(byPassphrase, file.passphrase, kPassphraseWrap);
  if (key && folderKeyId(*key) == file.keyId) return key;
  // When both ways fail, input shaped like a code gets the code's message, such as one about a
  // typo.
  if (codeError) return *codeError;
  return Error{kWrongPassphrase, ErrorKind::kDamaged};
}

// The key must be the one the file names. It is not compared with keyId here, and a different key
// would make unlockFolderKey reject the new passphrase.
Result<KeyFile> rewrapFolderKey(const KeyFile& file, const SecretBytes& key,
                                std::string_view newPassphrase) {
  CV_TRY(ensureSodium());
  KeyFile out = file;
  std::string salt = randomText(kSaltBytes);
  CV_ASSIGN(byPassphrase, passphraseKey(newPassphrase, salt, file.cost));
  out.passphrase = wrap(byPassphrase, key, std::move(salt), kPassphraseWrap);
  return out;
}

}  // namespace corvella
