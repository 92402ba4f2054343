/*
 * Holds secrets in a buffer that is overwritten before it is released, and draws new ones from
 * libsodium. The buffer never grows after construction, so wiping its current size covers all that
 * was written.
 */
#include "sync/secret_bytes.h"

#include <sodium.h>

#include <cstring>

namespace corvella {

SecretBytes::SecretBytes(std::size_t size) : bytes_(size) {}

SecretBytes::SecretBytes(std::string_view bytes) : bytes_(bytes.begin(), bytes.end()) {}

SecretBytes::~SecretBytes() {
  wipe();
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {
  other.bytes_.clear();
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    // The old secret is zeroed first, because the move below gives up its buffer as it is.
    wipe();
    bytes_ = std::move(other.bytes_);
    other.bytes_.clear();
  }
  return *this;
}

bool SecretBytes::equals(const SecretBytes& other) const {
  // Differing lengths answer at once; only the contents are compared in constant time.
  return size() == other.size() && (empty() || sodium_memcmp(data(), other.data(), size()) == 0);
}

void SecretBytes::wipe() {
  // Zeroed before clear, which only resets the size and leaves the bytes in memory.
  if (!bytes_.empty()) sodium_memzero(bytes_.data(), bytes_.size());
  bytes_.clear();
}

Result<void> ensureSodium() {
  static const int ready = sodium_init();  // safe to call from many threads; 1 when done before
  if (ready < 0) return Error{"the system's cryptography library could not start"};
  return {};
}

void wipeText(std::string& text) {
  if (!text.empty()) sodium_memzero(text.data(), text.size());
  text.clear();
}

SecretBytes randomSecret(std::size_t count) {
  SecretBytes out(count);
  (void)ensureSodium();
  randombytes_buf(out.data(), out.size());
  return out;
}

}  // namespace corvella
