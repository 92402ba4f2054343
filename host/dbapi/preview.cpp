#include "dbapi/preview.h"

#include <array>

#include "core/text.h"

namespace corvella {
namespace {

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Tags that end a block or break a line read as a space; every other tag as nothing.
bool endsBlock(std::string_view tag) {
  static constexpr std::array<std::string_view, 13> kNames = {
      "br", "/p", "/div", "/h1", "/h2", "/h3", "/h4", "/h5", "/h6", "/li", "/tr", "/td", "hr"};
  for (std::string_view name : kNames)
    if (tag.size() >= name.size() && equalsIgnoringAsciiCase(tag.substr(0, name.size()), name) &&
        (tag.size() == name.size() || !isWordByte(tag[name.size()])))
      return true;
  return false;
}

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A character reference's opening that the cut left without its ";".
std::size_t unfinishedReference(std::string_view text) {
  const std::size_t amp = text.rfind('&');
  if (amp == std::string_view::npos) return text.size();
  for (std::size_t i = amp + 1; i < text.size(); ++i)
    if (!isWordByte(text[i]) && text[i] != '#') return text.size();
  return amp;
}

}  // namespace

std::string notePreview(std::string_view markup) {
  std::string out;
  std::size_t characters = 0;
  bool pendingSpace = false;
  auto append = [&](std::string_view piece) {
    for (std::size_t i = 0; i < piece.size() && characters < kPreviewLength;) {
      if (std::size_t space = unicodeSpaceLength(piece, i)) {
        pendingSpace = !out.empty();
        i += space;
        continue;
      }
      if (pendingSpace) {
        out += ' ';
        ++characters;
        pendingSpace = false;
        if (characters == kPreviewLength) break;
      }
      std::size_t end = i + 1;
      while (end < piece.size() && isUtf8Continuation(piece[end])) ++end;
      out.append(piece.substr(i, end - i));
      ++characters;
      i = end;
    }
  };

  for (std::size_t i = 0; i < markup.size() && characters < kPreviewLength;) {
    const std::size_t open = markup.find('<', i);
    const std::size_t close = open == std::string_view::npos ? open : markup.find('>', open);
    if (close == std::string_view::npos) {
      // A tag the read cut off shows nothing; a "<" that opens no tag is text.
      const bool cutTag = open != std::string_view::npos && open + 1 < markup.size() &&
                          (isWordByte(markup[open + 1]) || markup[open + 1] == '/');
      append(markup.substr(i, cutTag ? open - i : std::string_view::npos));
      break;
    }
    append(markup.substr(i, open - i));
    if (endsBlock(markup.substr(open + 1, close - open - 1))) pendingSpace = !out.empty();
    i = close + 1;
  }
  if (characters == kPreviewLength) {
    out.resize(unfinishedReference(out));
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

}  // namespace corvella
