#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvella {

inline constexpr std::uintmax_t kMaxMarkdownFileBytes = 5 * 1024 * 1024;

// The files a Markdown import takes, in order: every file directly inside the
// folder matching "*.md", then "*.txt", then "*.markdown" (case-sensitive),
// each group in ascending byte order. A group that cannot be listed adds nothing.
std::vector<std::filesystem::path> markdownSources(const std::filesystem::path& folder);

// A file name without its extension (from the last dot on): "a.b.md" gives
// "a.b", ".md" gives "", a name without a dot stays whole.
std::string titleFromFileName(std::string_view name);

}  // namespace corvella
