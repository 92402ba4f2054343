#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace corvella {

// Rounds of SHA-256 applied after the first one, to slow down guessing.
inline constexpr int kAppLockRounds = 100000;

// The digest of a password: SHA-256 of salt and password, then kAppLockRounds
// more rounds over the digest itself, as 64 lower-case hex digits.
std::string hashPassword(const std::vector<unsigned char>& salt, std::string_view password);

// Whether a valid lock file exists.
bool HasAppLock();

// Whether the password opens the program; everything does without a lock.
bool CheckAppLockPassword(std::string_view password);

// Sets or changes the lock (a fresh salt each time), or removes it when the
// new password is empty. A set lock needs its current password.
Result<void> SetAppLockPassword(std::string_view current, std::string_view next);

}  // namespace corvella
