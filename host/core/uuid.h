#pragma once

#include <string>

namespace corvella {

// A random version-4 UUID in lower-case canonical text (36 characters),
// from the operating system's cryptographic random source.
std::string newUUID();

}  // namespace corvella
