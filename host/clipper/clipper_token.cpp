#include "clipper/clipper_token.h"

#include <openssl/crypto.h>

#include "core/data_dir.h"
#include "core/text.h"
#include "core/uuid.h"

namespace corvella {
namespace {

}  // namespace

Result<std::filesystem::path> clipperTokenPath() {
  CV_ASSIGN(dir, dataDir());
  return dir / "clipper-token.txt";
}

std::string GetClipperToken() {
  auto path = clipperTokenPath();
  if (!path) return {};
  if (auto stored = readFile(*path)) {
    if (auto token = trimAscii(*stored); !token.empty()) return std::string(token);
  }
  std::string token = newUUID();
  // Best effort: a token that cannot be kept is still answered, and the next call makes another.
  if (makePrivateDir(path->parent_path()))
    (void)writeFile(*path, token, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return token;
}

bool tokenMatches(std::string_view sent, std::string_view expected) {
  if (expected.empty() || sent.size() != expected.size()) return false;
  return CRYPTO_memcmp(sent.data(), expected.data(), expected.size()) == 0;
}

}  // namespace corvella
