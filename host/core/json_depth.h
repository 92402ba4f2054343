#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvella {

// The deepest nesting of arrays and objects the host takes from outside.
// Parsing itself does not recurse, but copying, comparing and writing a value
// do, once per level: a value nested far deeper would overflow the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Whether JSON text nests arrays and objects deeper than `limit`. Brackets
// inside strings do not count; malformed text is left to the parser.
bool nestsDeeperThan(std::string_view text, std::size_t limit = kMaxJsonDepth);

// The refusal's cause, as it follows a context ("parse rows: ").
std::string tooDeepText();

}  // namespace corvella
