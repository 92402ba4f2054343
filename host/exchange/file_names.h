#pragma once

#include <string>
#include <string_view>

namespace corvella {

// Characters no exported file name may hold: < > : " / \ | ? * and the
// control characters U+0000 to U+001F.
bool isForbiddenNameCharacter(char c);

// Replaces every forbidden character by "-"; nothing else changes.
std::string replaceForbidden(std::string_view name);

}  // namespace corvella
