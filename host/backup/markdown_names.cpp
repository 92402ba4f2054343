#include "backup/markdown_names.h"

#include "core/text.h"
#include "exchange/file_names.h"

namespace corvella {

std::string cutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  // A continuation byte at the cut means a character starts before it and
  // ends after it; a UTF-8 character has at most three continuation bytes.
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
       ++back)
    --cut;
  if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) cut = limit;  // not UTF-8 anyway
  return std::string(text.substr(0, cut));
}

std::string markdownBaseName(std::string_view title) {
  return cutUtf8(replaceForbidden(!isBlank(title) ? title : "Untitled"), kMarkdownNameBytes);
}

std::string ExportNames::next(std::string_view title) {
  const std::string base = markdownBaseName(title);
  int& count = counts_[base];
  std::string name = ++count == 1 ? base : base + " (" + std::to_string(count) + ")";
  while (given_.contains(name)) name = base + " (" + std::to_string(++count) + ")";
  given_.insert(name);
  return name;
}

}  // namespace corvella
