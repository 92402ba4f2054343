#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"

namespace corvella {

// Characters no exported file name may hold: < > : " / \ | ? * and the
// control characters U+0000 to U+001F.
bool isForbiddenNameCharacter(char c);

// Replaces every forbidden character by "-"; nothing else changes.
std::string replaceForbidden(std::string_view name);

// True when the text holds anything besides white space (ASCII and the
// Unicode space characters).
bool hasNonBlank(std::string_view text);

// The local calendar date of a moment as YYYY-MM-DD.
std::string localDate(TimePoint t);

}  // namespace corvella
