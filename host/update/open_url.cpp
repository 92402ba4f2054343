/*
 * Gates addresses before they reach the shell's opener. OpenURL asks isOpenableURL, which first
 * scans the whole text, code point by code point, for forbidden characters and only then splits
 * off the scheme and host. The later parsing therefore relies on brackets, blanks and control
 * characters being gone already. No state is kept between calls.
 */
#include "update/open_url.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/text.h"

namespace corvella {
namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; nothing when malformed.
std::optional<char32_t> nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The leading bits of the first byte give the length; 0 marks a stray continuation byte or an
  // invalid lead. 0xE2, for instance, starts a 3-byte sequence and contributes its low 4 bits.
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) return std::nullopt;
  char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  i += length;
  return cp;
}

// Unicode spaces other than the blank, line and paragraph separators, and format characters.
bool isInvisible(char32_t c) {
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD},
      {0x070F, 0x070F}, {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F},
      {0x205F, 0x2064}, {0x2066, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},
      {0x110BD, 0x110BD}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}};
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [c](auto r) { return c >= r.first && c <= r.second; });
}

bool hasForbiddenCharacter(std::string_view url) {
  constexpr std::string_view kShellMeta = ";|`$\\<>*{}[]()~! \t\r\n";
  // No increment here: nextCodePoint moves i past each sequence, and a failed decode returns at
  // once, so the loop can't stall.
  for (std::size_t i = 0; i < url.size();) {
    auto cp = nextCodePoint(url, i);
    if (!cp) return true;
    if (*cp < 0x20 || (*cp >= 0x7F && *cp < 0xA0)) return true;
    // The bound must come before the cast: U+013B cut to one byte would be 0x3B and pass for a
    // semicolon.
    if (*cp < 0x80 && kShellMeta.find(static_cast<char>(*cp)) != std::string_view::npos) return true;
    if (isInvisible(*cp)) return true;
  }
  return false;
}

}  // namespace

bool isOpenableURL(std::string_view url) {
  if (url.empty() || hasForbiddenCharacter(url)) return false;
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return false;
  for (char c : url.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  // Only the browser and the mail program: every other scheme reaches a
  // handler of the desktop (file shares, package installers, terminals).
  const std::string scheme = lowerAscii(url.substr(0, colon));
  if (scheme == "mailto") return colon + 1 < url.size();
  if (scheme == "http" || scheme == "https") {
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return false;
    // With no delimiter, npos - 2 is still a huge count, which substr clamps to the end of the
    // text.
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    // Brackets were refused earlier, so the last colon can't belong to an IPv6 literal:
    // "a.example:8080" gives "a.example", and ":80" gives an empty host, refused below.
    std::string_view host = authority.substr(0, authority.rfind(':'));
    if (host.empty() || host.find('%') != std::string_view::npos) return false;
    return true;
  }
  return false;
}

void OpenURL(App& app, const std::string& url) {
  Shell* shell = app.ctx();
  if (shell && isOpenableURL(url)) shell->openURL(url);
}

}  // namespace corvella
