#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace corvella {

// Where the pairing token lives: the data folder's "clipper-token.txt".
Result<std::filesystem::path> clipperTokenPath();

// The pairing token the browser extension must send. Read anew on every call;
// a missing or blank file gets a fresh random UUID, written with mode 0600
// (failures to write are swallowed, so the next call tries again). Empty when
// there is no configuration folder, which no request can match.
std::string GetClipperToken();

// Whether a sent token is the expected one: same length and same bytes,
// compared without stopping at the first difference. An empty expected token
// matches nothing.
bool tokenMatches(std::string_view sent, std::string_view expected);

}  // namespace corvella
