#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace corvella {

// An HTTP date in the preferred form: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string formatHttpDate(std::time_t t);

// Reads an HTTP date in any of the three forms HTTP allows (the preferred one,
// the obsolete RFC 850 form and C's asctime form); nullopt when it is none.
std::optional<std::time_t> parseHttpDate(std::string_view text);

}  // namespace corvella
