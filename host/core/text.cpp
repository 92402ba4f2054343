/*
 * Works on text byte by byte, without any locale. Two functions measure the character at an index,
 * one for white space and one for well-formed UTF-8, and both answer 0 when there is none. isBlank
 * and validUtf8 advance by those lengths, so they must handle 0 themselves or they would never
 * move on.
 */
#include "core/text.h"

namespace corvella {

std::size_t unicodeSpaceLength(std::string_view s, std::size_t i) {
  static constexpr std::string_view kWide[] = {
      "\xc2\x85",     "\xc2\xa0",     "\xe1\x9a\x80", "\xe2\x80\x80", "\xe2\x80\x81",
      "\xe2\x80\x82", "\xe2\x80\x83", "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86",
      "\xe2\x80\x87", "\xe2\x80\x88", "\xe2\x80\x89", "\xe2\x80\x8a", "\xe2\x80\xa8",
      "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\x9f", "\xe3\x80\x80"};
  // The index is not checked here, so it must be below the text's size.
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // No entry of the table starts with a lower byte, so other ASCII and continuation bytes skip the
  // search.
  if (c < 0xc2) return 0;
  for (std::string_view w : kWide)
    if (s.substr(i, w.size()) == w) return w.size();
  return 0;
}

std::string_view trimAscii(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  // Some character outside the set exists by now, so the backward search finds one too. For "  ab
  // " the first is at 2 and the last at 3, which gives length 2.
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

namespace {
char lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowered(c);
  return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowered(a[i]) != lowered(b[i])) return false;
  return true;
}

bool isBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = unicodeSpaceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::size_t utf8CharacterLength(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  if (c < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
  // The bytes C0 and C1 could only start overlong forms, so they fall through to the final branch
  // and answer 0.
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) low = 0xa0;   // no overlong forms
    if (c == 0xed) high = 0x9f;  // no surrogates
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    if (c == 0xf0) low = 0x90;
    if (c == 0xf4) high = 0x8f;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The length is tested first, so the second byte is read only when it lies inside the text. ED
  // A0 80, a surrogate, fails here because A0 is above 9F.
  if (i + length > s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((at(i + k) & 0xc0) != 0x80) return 0;
  return length;
}

std::string validUtf8(std::string text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = utf8CharacterLength(text, i);
    if (n == 0) break;
    i += n;
  }
  if (i == text.size()) return text;  // the common case: nothing to replace, nothing copied
  std::string out(text, 0, i);
  while (i < text.size()) {
    if (const std::size_t n = utf8CharacterLength(text, i)) {
      out.append(text, i, n);
      i += n;
    } else {
      // One replacement stands for one byte, not for a whole broken sequence: E2 82 followed by
      // "a" becomes two U+FFFD and then "a".
      out += "\xef\xbf\xbd";
      ++i;
    }
  }
  return out;
}

}  // namespace corvella
