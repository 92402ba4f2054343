#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace corvella {

// Decodes standard base64 (RFC 4648 section 4: "+/" alphabet, padding required).
// Line breaks (CR, LF) are skipped; anything else outside the alphabet is refused
// with "illegal base64 data at input byte N", N counted in the input as given.
Result<std::string> decodeBase64(std::string_view text);

}  // namespace corvella
