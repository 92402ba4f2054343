/*
 * Finds the files a Markdown import reads and derives note titles from their names.
 */
#include "backup/markdown_sources.h"

#include "backup/wildcard.h"

namespace corvella {

std::vector<std::filesystem::path> markdownSources(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // No name can end in two of these suffixes, so no file is taken twice.
  for (const char* pattern : {"*.md", "*.txt", "*.markdown"}) {
    auto names = listMatching(folder, pattern);
    if (!names) continue;
    for (const std::string& name : *names) files.push_back(folder / name);
  }
  return files;
}

std::string titleFromFileName(std::string_view name) {
  auto dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace corvella
