/*
 * Fits a source's tag names to the notes' tag rules: each is cleaned, shortened, then compared in
 * folded form with those kept. Names that differ only past the length limit therefore become one
 * tag, and a repeat is dropped without a loss entry.
 */
#include "import/import_tags.h"

#include <algorithm>

#include "core/tags.h"
#include "core/text.h"

namespace corvella {

namespace {

// The first `count` characters of UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) {
    // Steps over a lead byte and then its continuation bytes (10xxxxxx), so the cut never splits a
    // character: one character of "éa" is two bytes.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

}  // namespace

std::vector<std::string> importableTags(const std::vector<std::string>& tags, std::vector<std::string>& losses) {
  std::vector<std::string> kept;
  std::vector<std::string> seen;  // lower-cased
  for (std::string name : tags) {
    std::replace(name.begin(), name.end(), ',', ' ');
    name = trimTagName(validUtf8(std::move(name)));
    if (name.empty()) {
      losses.push_back("a tag with no name");
      continue;
    }
    // Trimmed again because the cut can leave a blank at the end.
    name = trimTagName(firstCharacters(name, kMaxTagLength));
    std::string lower = foldTagName(name);
    if (std::find(seen.begin(), seen.end(), lower) != seen.end()) continue;
    seen.push_back(std::move(lower));
    kept.push_back(std::move(name));
  }
  return kept;
}

}  // namespace corvella
