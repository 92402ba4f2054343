#pragma once

#include <string>
#include <string_view>

namespace corvella {

// How many leading bytes contentTypeFor looks at when the name does not tell.
inline constexpr std::size_t kSniffBytes = 512;

// The content type for a file: from its name's extension when it is a known one,
// else recognised from its first bytes (`head`).
std::string contentTypeFor(std::string_view fileName, std::string_view head);

}  // namespace corvella
