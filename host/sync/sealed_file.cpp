/*
 * Seals and opens whole files held in memory as magic, stream header, then encrypted chunks that
 * each carry a tag. sealFile and openSealedFile must agree on the chunk size, the layout and the
 * additional data, or files already in the folder stop opening. sealedSize computes the same
 * layout without encrypting; sealFile allocates its output by it.
 */
#include "sync/sealed_file.h"

#include <sodium.h>

#include <algorithm>

namespace corvella {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kHeader = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr std::size_t kTag = crypto_secretstream_xchacha20poly1305_ABYTES;

// The zero byte keeps the border between kind and name, so "ab" with "c" and "a" with "bc" bind
// differently.
std::string additionalData(std::string_view kind, std::string_view name) {
  std::string ad(kind);
  ad += '\0';
  ad += name;
  return ad;
}

const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

Error damaged(const std::string& why) {
  return Error{why, ErrorKind::kDamaged};
}

}  // namespace

bool looksSealed(std::string_view head) {
  return head.starts_with(kSealedMagic);
}

std::uint64_t sealedSize(std::uint64_t plainBytes) {
  // Empty input still takes one chunk, because the final mark needs one to sit on. 65536 bytes
  // make one chunk and 65537 make two, so one byte more adds a second tag as well.
  std::uint64_t chunks = plainBytes == 0 ? 1 : (plainBytes + kChunk - 1) / kChunk;
  return kSealedMagic.size() + kHeader + plainBytes + chunks * kTag;
}

std::string sealFile(const SecretBytes& key, std::string_view kind, std::string_view name,
                     std::string_view plain) {
  (void)ensureSodium();
  const std::string ad = additionalData(kind, name);
  // The pushes below write through a raw pointer with no bounds check, so sealedSize must count
  // exactly the chunks this loop makes.
  std::string out(sealedSize(plain.size()), '\0');
  auto* at = reinterpret_cast<unsigned char*>(out.data());
  std::copy(kSealedMagic.begin(), kSealedMagic.end(), out.begin());
  at += kSealedMagic.size();
  crypto_secretstream_xchacha20poly1305_state state;
  crypto_secretstream_xchacha20poly1305_init_push(&state, at, key.data());
  at += kHeader;
  std::size_t offset = 0;
  // Runs at least once, so an empty file gets its final chunk. An exact multiple of the chunk size
  // ends on a full chunk, with no empty one after it.
  do {
    std::size_t size = std::min(kChunk, plain.size() - offset);
    const bool last = offset + size == plain.size();
    unsigned long long written = 0;
    crypto_secretstream_xchacha20poly1305_push(
        &state, at, &written, bytes(plain) + offset, size, bytes(ad), ad.size(),
        last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
    at += written;
    offset += size;
    if (last) break;
  } while (true);
  sodium_memzero(&state, sizeof state);
  return out;
}

Result<std::string> openSealedFile(const SecretBytes& key, std::string_view kind,
                                   std::string_view name, std::string_view sealed) {
  CV_TRY(ensureSodium());
  if (!looksSealed(sealed)) return damaged("not sealed with the folder key");
  if (key.size() != crypto_secretstream_xchacha20poly1305_KEYBYTES) return damaged("no folder key");
  std::string_view rest = sealed.substr(kSealedMagic.size());
  // The shortest sealed file, that of empty input, is a header and one tag.
  if (rest.size() < kHeader + kTag) return damaged("cut short");
  crypto_secretstream_xchacha20poly1305_state state;
  if (crypto_secretstream_xchacha20poly1305_init_pull(&state, bytes(rest), key.data()) != 0)
    return damaged("does not open with the folder key");
  rest.remove_prefix(kHeader);
  const std::string ad = additionalData(kind, name);
  std::string plain;
  // The plain text is shorter than what is left, so no append has to reallocate.
  plain.reserve(rest.size());
  std::string chunk(kChunk, '\0');
  bool final = false;
  while (!rest.empty()) {
    if (final) return damaged("runs on past its end");
    // Every chunk but the last is full, so the pieces are found by length alone.
    std::size_t size = std::min(rest.size(), kChunk + kTag);
    unsigned long long got = 0;
    unsigned char tag = 0;
    // A wrong key, kind or name and a changed byte all end here, since the tag then fails to
    // match. A tail shorter than a tag is refused before the call.
    if (size < kTag || crypto_secretstream_xchacha20poly1305_pull(
                           &state, reinterpret_cast<unsigned char*>(chunk.data()), &got, &tag,
                           bytes(rest), size, bytes(ad), ad.size()) != 0) {
      sodium_memzero(&state, sizeof state);
      return damaged("does not open with the folder key under this name");
    }
    plain.append(chunk.data(), got);
    final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    rest.remove_prefix(size);
  }
  sodium_memzero(&state, sizeof state);
  sodium_memzero(chunk.data(), chunk.size());
  // A file cut exactly between two chunks decrypts without error up to the cut; only the absent
  // final mark gives it away.
  if (!final) return damaged("cut short");
  return plain;
}

}  // namespace corvella
