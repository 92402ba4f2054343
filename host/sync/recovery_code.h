#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/secret_bytes.h"

namespace corvella {

// The recovery code: 20 random bytes written as 8 groups of 5 letters and
// digits ("7K3QD-…"), 4 carrying the secret and the fifth a check character
// over them and the group's place, so a mistyped or swapped group is named.
// The alphabet leaves out I, L, O and U; read back, I and L count as 1 and
// O as 0, case and spaces do not matter.
inline constexpr std::size_t kRecoveryCodeBytes = 20;
inline constexpr int kRecoveryCodeGroups = 8;

// A new code: its secret, and the secret as the user sees it.
struct RecoveryCode {
  SecretBytes secret;
  std::string text;
};
RecoveryCode newRecoveryCode();
std::string formatRecoveryCode(const SecretBytes& secret);

// Whether the text is shaped as a code (40 characters of the alphabet once
// dashes and spaces are gone), whatever its checks say.
bool looksLikeRecoveryCode(std::string_view text);

// The secret of a code as typed; a group whose check fails is named:
// "That recovery code has a mistake in group 3 of 8".
Result<SecretBytes> readRecoveryCode(std::string_view text);

}  // namespace corvella
