#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace corvella {

// A fresh per-run secret: 32 random bytes as 64 lower-case hex digits.
Result<std::string> newSessionToken();

// Compares two tokens in constant time for a given length; the length itself is public.
bool sameToken(std::string_view a, std::string_view b);

// The value of cookie `name` in one Cookie header ("a=1; name=v" gives "v").
std::optional<std::string_view> cookieValue(std::string_view cookieHeader, std::string_view name);

// The raw value of the first `token` parameter in a request target's query.
std::optional<std::string_view> queryToken(std::string_view target);

// The request target with every `token` parameter removed ("/x?token=a&b=1" gives "/x?b=1").
std::string withoutToken(std::string_view target);

}  // namespace corvella
