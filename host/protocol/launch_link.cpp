/*
 * Turns one command-line argument into a LaunchLink or nothing. The text is split into host and
 * query pairs first and percent-decoded afterwards, so an encoded '&' or '=' stays part of its
 * value. A broken escape in the host rejects the whole link; in the query it drops only that pair.
 */
#include "protocol/launch_link.h"

namespace corvella {
namespace {

constexpr std::string_view kScheme = "corvella://";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes; in a query '+' stands for a blank. Nothing on a broken escape.
std::optional<std::string> unescape(std::string_view text, bool query) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
      int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      // For "%41" this is 4 * 16 + 1 = 65, the letter A.
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (query && text[i] == '+') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<LaunchLink> parseLaunchLink(std::string_view argument) {
  // The bare prefix has 11 characters and passes, giving an empty host.
  if (argument.size() <= 10 || !argument.starts_with(kScheme)) return std::nullopt;
  for (unsigned char c : argument)
    if (c < 0x20 || c == 0x7f) return std::nullopt;

  std::string_view rest = argument.substr(kScheme.size());
  rest = rest.substr(0, rest.find('#'));
  const auto hostEnd = rest.find_first_of("/?");
  auto host = unescape(rest.substr(0, hostEnd), false);
  if (!host) return std::nullopt;

  LaunchLink link{*host, {}};
  const auto queryStart = rest.find('?');
  if (queryStart == std::string_view::npos) return link;
  std::string_view query = rest.substr(queryStart + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty() || pair.find(';') != std::string_view::npos) continue;
    const auto eq = pair.find('=');
    auto name = unescape(pair.substr(0, eq), true);
    // A name without '=' is kept with an empty value.
    auto value = unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
    if (name && value) link.query.emplace(*name, *value);  // emplace keeps the first
  }
  return link;
}

}  // namespace corvella
