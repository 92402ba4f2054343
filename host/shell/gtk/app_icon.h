#pragma once

#include <filesystem>
#include <optional>

namespace corvella {

// The application icon of `size` pixels for the running program: installed
// beside it, else from the source tree it was built from.
std::optional<std::filesystem::path> appIconFile(int size);

}  // namespace corvella
