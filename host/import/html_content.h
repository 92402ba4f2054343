#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/tree.h>

namespace corvella {

// A file of the note's that the markup points at.
struct ContentFile {
  std::size_t index;  // the note's attachment index, for its marker
  bool isImage;
  std::string fileName;
};

// How a source's own references are resolved; each answers nothing when it
// does not know the reference, and the element is then kept as text.
struct ContentHooks {
  std::function<std::optional<ContentFile>(std::string_view md5Hex)> media = {};     // <en-media hash>
  std::function<std::optional<ContentFile>(std::string_view path)> file = {};        // <img src>, <a href> to a file
  std::function<std::optional<std::string>(std::string_view href)> noteLink = {};    // <a href> to another note: its id
  std::function<std::optional<std::string>(std::string_view target)> wikiLink = {};  // [[target]]: its id
};

// Turns a parsed document (ENML, or the HTML a Markdown renderer wrote) into
// the note content format: paragraphs and line breaks, bold, italic,
// underline, strike, headings, lists, checkboxes, tables, links, dividers,
// text and highlight colours, code, images and file links. What cannot be
// carried is dropped with a sentence in `losses`; its text stays.
std::string htmlToContent(const xmlNode* root, const ContentHooks& hooks, std::vector<std::string>& losses);

}  // namespace corvella
