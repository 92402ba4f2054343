#include "search/visible_text.h"

#include <array>
#include <cstdint>

#include "core/text.h"
#include "search/lower_case.h"

// Each step follows one step of the page's reading, which is three regular
// expressions run one after the other: block ends to spaces, any other tag
// removed, then character references decoded. They are kept as three passes
// because a later one can see what an earlier one made ("<a <br>>").
namespace corvella {
namespace {

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && equalsIgnoringAsciiCase(text.substr(at, prefix.size()), prefix);
}

// Whether "<" at `open` starts a tag that ends a block or breaks a line: the
// name, then a word boundary (a tag such as "<pre>" is not "</p>").
bool opensBlockEnd(std::string_view text, std::size_t open) {
  // Most tags are none of these: their first letter says so.
  const char first = open + 1 < text.size() ? lowered(text[open + 1]) : '\0';
  if (first != 'b' && first != 'h' && first != '/') return false;
  static constexpr std::array<std::string_view, 13> kNames = {
      "br", "/p", "/div", "/h1", "/h2", "/h3", "/h4", "/h5", "/h6", "/li", "/tr", "/td", "hr"};
  for (std::string_view name : kNames) {
    if (!startsWithIgnoringCase(text, open + 1, name)) continue;
    const std::size_t after = open + 1 + name.size();
    return after == text.size() || !isWordByte(text[after]);
  }
  return false;
}

// Block ends to one space each: "<name" up to the next ">".
void spaceBlockEnds(std::string_view in, std::string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < in.size()) {
    const std::size_t open = in.find('<', i);
    if (open == std::string_view::npos) break;
    out.append(in, i, open - i);
    const std::size_t close = in.find('>', open + 1);
    // With no ">" left, no later "<" makes a tag either.
    if (close == std::string_view::npos) {
      i = open;
      break;
    }
    if (opensBlockEnd(in, open)) {
      out += ' ';
      i = close + 1;
    } else {
      out += '<';
      i = open + 1;
    }
  }
  out.append(in, i);
}

// Every "<" up to the next ">" removed.
void removeTags(std::string_view in, std::string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < in.size()) {
    const std::size_t open = in.find('<', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = in.find('>', open + 1);
    if (close == std::string_view::npos) break;
    out.append(in, i, open - i);
    i = close + 1;
  }
  out.append(in, i);
}

void appendUtf8(std::uint32_t code, std::string& out) {
  // A lone surrogate has no UTF-8 form; it only needs to be a character
  // beyond ASCII, which the replacement character is.
  if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code point of one well-formed UTF-8 character of two to four bytes.
char32_t decodeUtf8(std::string_view character) {
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(character[k])); };
  char32_t c = byte(0) & (character.size() == 2 ? 0x1F : character.size() == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < character.size(); ++k) c = (c << 6) | (byte(k) & 0x3F);
  return c;
}

int digitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (base == 16 && c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (base == 16 && c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v;
}

struct Reference {
  std::size_t length = 0;  // of "&…;", 0 when there is none at this "&"
  bool numeric = false;
  std::uint32_t code = 0;  // past U+10FFFF it stays as written
  bool tooLarge = false;
  std::string_view name;
};

// The reference that starts at the "&" at `at`: "&#x" hex digits ";", "&#"
// digits ";", or "&" a letter, letters and digits, ";".
Reference referenceAt(std::string_view text, std::size_t at) {
  Reference ref;
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '#') {
    int base = 10;
    std::size_t digits = i + 1;
    if (digits < text.size() && (text[digits] == 'x' || text[digits] == 'X')) {
      base = 16;
      ++digits;
    }
    std::size_t end = digits;
    std::uint64_t code = 0;
    for (; end < text.size(); ++end) {
      const int v = digitValue(text[end], base);
      if (v < 0) break;
      if (code <= 0x10FFFF) code = code * base + v;
    }
    if (end > digits && end < text.size() && text[end] == ';') {
      ref = {end + 1 - at, true, static_cast<std::uint32_t>(code <= 0x10FFFF ? code : 0), code > 0x10FFFF, {}};
    }
    // "&#x;" and "&#xg;" fall to the decimal reading, which "x" also fails.
    return ref;
  }
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (i >= text.size() || !isLetter(text[i])) return ref;
  std::size_t end = i + 1;
  while (end < text.size() && (isLetter(text[end]) || (text[end] >= '0' && text[end] <= '9'))) ++end;
  if (end < text.size() && text[end] == ';') {
    ref.length = end + 1 - at;
    ref.name = text.substr(i, end - i);
  }
  return ref;
}

const char* commonReference(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, const char*>, 6> kCommon = {{
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xc2\xa0"}}};
  for (const auto& [known, text] : kCommon)
    if (equalsIgnoringAsciiCase(name, known)) return text;
  return nullptr;
}

// Character references decoded in one pass (what one decodes is not read
// again); a rare name makes the page read the whole text another way.
void decodeReferences(std::string_view in, std::string& out, bool& exact) {
  out.clear();
  std::size_t i = 0;
  while (i < in.size()) {
    const std::size_t amp = in.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(in, i, amp - i);
    const Reference ref = referenceAt(in, amp);
    i = amp + (ref.length ? ref.length : 1);
    if (ref.length == 0) {
      out += '&';
    } else if (ref.numeric) {
      if (ref.tooLarge || ref.code == 0) out.append(in, amp, ref.length);
      else appendUtf8(ref.code, out);
    } else if (const char* common = commonReference(ref.name)) {
      out += common;
    } else {
      exact = false;
      out.append(in, amp, ref.length);
    }
  }
  out.append(in, i);
}

// A-Z lowered in place; text beyond ASCII is made again, a character at a
// time: U+0130 becomes "i" and U+0307, U+212A "k", as the page makes them.
void lowerInto(std::string_view in, VisibleText& out) {
  out.text.assign(in);
  bool beyondAscii = false;
  for (char& c : out.text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    beyondAscii |= static_cast<unsigned char>(c) >= 0x80;
  }
  if (!beyondAscii) return;
  out.text.clear();
  for (std::size_t i = 0; i < in.size();) {
    const std::size_t n = utf8CharacterLength(in, i);
    if (n <= 1) {
      out.lowerKnown = out.lowerKnown && n == 1;
      out.text += lowered(in[i++]);
      continue;
    }
    const char32_t c = decodeUtf8(in.substr(i, n));
    i += n;
    if (c == 0x0130) {
      out.text += "i\xcc\x87";
    } else if (c == 0x212A) {
      out.text += 'k';
    } else {
      const LowerCase lower = lowerCaseOf(c);
      out.lowerKnown = out.lowerKnown && lower.known;
      appendUtf8(lower.lower, out.text);
    }
  }
}

}  // namespace

void lowerAsPage(std::string_view text, VisibleText& out) {
  out.exact = true;
  out.lowerKnown = true;
  lowerInto(text, out);
}

void visibleText(std::string_view markup, VisibleText& out) {
  thread_local std::string spaced, bare, decoded;
  out.exact = true;
  out.lowerKnown = true;
  spaceBlockEnds(markup, spaced);
  removeTags(spaced, bare);
  if (bare.find('&') == std::string::npos) {
    lowerInto(bare, out);
    return;
  }
  decodeReferences(bare, decoded, out.exact);
  lowerInto(decoded, out);
}

}  // namespace corvella
