/*
 * Keeps an optional password in applock.json as a random salt and a deliberately slow hash.
 * CheckAppLockPassword reads the file through loadLock, hashes the candidate with the stored salt
 * and compares the hex texts; SetAppLockPassword runs that same check before it replaces or
 * removes the file. Nothing is cached between calls, so a change counts from the next check.
 */
#include "applock/app_lock.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/data_dir.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSaltBytes = 16;

struct LockConfig {
  std::string salt;  // hex
  std::string hash;  // hex
};

std::string toHex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0f];
  }
  return out;
}

std::optional<std::vector<unsigned char>> fromHex(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // With an odd count the loop would read hex[i + 1] past the last digit.
  if (hex.size() % 2) return std::nullopt;
  std::vector<unsigned char> out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The high digit comes first: "3f" gives 3 * 16 + 15 = 63, the byte that toHex writes back as
    // "3f".
    out.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  return out;
}

Result<fs::path> lockPath() {
  CV_ASSIGN(dir, dataDir());
  return dir / "applock.json";
}

// The stored lock, or nothing when the file is missing, unreadable, malformed or incomplete.
std::optional<LockConfig> loadLock() {
  auto path = lockPath();
  if (!path) return std::nullopt;
  auto text = readFile(*path);
  if (!text) return std::nullopt;
  // With exceptions off, malformed text yields a discarded value, which the is_object() test also
  // refuses.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  auto salt = doc.find("salt"), hash = doc.find("hash");
  if (salt == doc.end() || hash == doc.end() || !salt->is_string() || !hash->is_string())
    return std::nullopt;
  LockConfig lock{salt->get<std::string>(), hash->get<std::string>()};
  if (lock.salt.empty() || lock.hash.empty()) return std::nullopt;
  return lock;
}

}  // namespace

// The salt goes in as raw bytes, ahead of the password. The lock file does not record the round
// count, so changing kAppLockRounds would stop existing hashes from matching.
std::string hashPassword(const std::vector<unsigned char>& salt, std::string_view password) {
  std::string first(salt.begin(), salt.end());
  first.append(password);
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(first.data()), first.size(), digest);
  for (int i = 0; i < kAppLockRounds; ++i) SHA256(digest, sizeof digest, digest);
  return toHex(digest, sizeof digest);
}

bool HasAppLock() { return loadLock().has_value(); }

bool CheckAppLockPassword(std::string_view password) {
  auto lock = loadLock();
  if (!lock) return true;
  auto salt = fromHex(lock->salt);
  if (!salt) return false;
  const std::string computed = hashPassword(*salt, password);
  // CRYPTO_memcmp reads the same length from both sides, so the sizes must agree first; its
  // running time does not depend on where the bytes differ.
  return computed.size() == lock->hash.size() &&
         CRYPTO_memcmp(computed.data(), lock->hash.data(), computed.size()) == 0;
}

Result<void> SetAppLockPassword(std::string_view current, std::string_view next) {
  if (HasAppLock() && !CheckAppLockPassword(current)) return Error{"current password is incorrect"};
  auto path = lockPath();
  if (!path) return Error{"config dir unavailable"};
  if (next.empty()) {
    std::error_code ignored;
    fs::remove(*path, ignored);
    return {};
  }
  std::vector<unsigned char> salt(kSaltBytes);
  // A failed generator ends the call before the file is touched, so the previous lock stays in
  // force.
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    char reason[256];
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    return Error{reason};
  }
  nlohmann::ordered_json doc;
  doc["salt"] = toHex(salt.data(), salt.size());
  doc["hash"] = hashPassword(salt, next);
  CV_TRY(makePrivateDir(path->parent_path()));
  return writeFile(*path, doc.dump(), fs::perms(0600));
}

}  // namespace corvella
