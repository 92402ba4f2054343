#pragma once

#include <filesystem>
#include <optional>

namespace corvella {

// The application icon as a PNG of `size` pixels: the installed copy beside the
// program (<prefix>/share/icons/hicolor/<n>x<n>/apps/corvella.png for a
// program in <prefix>/bin) first, then the source tree's assets/icons.
std::optional<std::filesystem::path> findIconFile(const std::filesystem::path& executable,
                                                  const std::filesystem::path& sourceIcons,
                                                  int size);

}  // namespace corvella
