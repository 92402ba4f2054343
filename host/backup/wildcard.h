#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace corvella {

// File-name matching with one wildcard: "*" stands for any run of characters
// (leading dots included); every other character matches itself, case-sensitively.
bool matchesStar(std::string_view pattern, std::string_view name);

// The names of the files directly inside `folder` that match `pattern`, in
// ascending byte order. Only plain files are listed: no folders, no links.
Result<std::vector<std::string>> listMatching(const std::filesystem::path& folder,
                                              std::string_view pattern);

}  // namespace corvella
