#include "backup/wildcard.h"

#include <algorithm>

namespace corvella {
namespace fs = std::filesystem;

bool matchesStar(std::string_view pattern, std::string_view name) {
  // Greedy matching with one remembered star: linear apart from backtracking to it.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes behind it. For
      // "*.md" and "a.md.md", the first ".md" fits but text remains, so the star grows until it
      // covers "a.md".
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

Result<std::vector<std::string>> listMatching(const fs::path& folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return Error{"list " + folder.string() + ": " + ec.message()};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return Error{"list " + folder.string() + ": " + ec.message()};
    // Only plain files: a link could bring in a file from anywhere, another
    // user's readable secrets included.
    std::error_code typeError;
    if (it->is_symlink(typeError) || !it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (matchesStar(pattern, name)) names.push_back(std::move(name));
  }
  if (ec) return Error{"list " + folder.string() + ": " + ec.message()};
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace corvella
