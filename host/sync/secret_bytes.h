#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace corvella {

// Key material and passphrases in memory: zeroed when they go, never copied
// by accident (copies are explicit), never printed.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(std::size_t size);
  explicit SecretBytes(std::string_view bytes);
  ~SecretBytes();
  SecretBytes(SecretBytes&& other) noexcept;
  SecretBytes& operator=(SecretBytes&& other) noexcept;
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  SecretBytes copy() const { return SecretBytes(view()); }
  unsigned char* data() { return bytes_.data(); }
  const unsigned char* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }
  // Constant time: no early stop at the first difference.
  bool equals(const SecretBytes& other) const;

 private:
  void wipe();
  std::vector<unsigned char> bytes_;
};

// libsodium set up once for the process; fails only when the system gives no randomness.
Result<void> ensureSodium();

// Zeroes a string that held a secret (a passphrase handed over as text).
void wipeText(std::string& text);

// `count` random bytes from the system's generator.
SecretBytes randomSecret(std::size_t count);

}  // namespace corvella
