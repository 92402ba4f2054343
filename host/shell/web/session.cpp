/*
 * Makes the session token and finds it again in what a browser sends back, either a Cookie header
 * or a request target's query. The lookups return views into the caller's text, which must outlive
 * them, and they compare and return raw text without percent-decoding. An absent token is nullopt
 * and a present but empty one is an empty view, which sameToken then rejects.
 */
#include "shell/web/session.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <vector>

#include "core/text.h"

namespace corvella {
namespace {

std::string_view trim(std::string_view s) {
  return trimAscii(s, kBlanksAndTabs);
}

// Splits `s` at every `separator`, keeping empty parts.
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  // With no separator left, substr takes the rest, so "a&&b" gives "a", "" and "b", and an empty
  // input gives one empty part.
  for (std::size_t start = 0;;) {
    std::size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool isTokenParameter(std::string_view parameter) {
  return parameter == "token" || parameter.starts_with("token=");
}

}  // namespace

Result<std::string> newSessionToken() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return Error{"session token: no random bytes"};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // High half first: the byte 0xa7 becomes "a7".
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 0xf];
  }
  return token;
}

// Two empty tokens do not match, so an unset token opens nothing. The sizes must agree before the
// compare, which reads a.size() bytes from both sides.
bool sameToken(std::string_view a, std::string_view b) {
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string_view> cookieValue(std::string_view cookieHeader, std::string_view name) {
  for (std::string_view pair : split(cookieHeader, ';')) {
    pair = trim(pair);
    // Splits at the first '=', so a value may hold more of them. The name match is case-sensitive
    // and the first match wins.
    std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && trim(pair.substr(0, eq)) == name)
      return trim(pair.substr(eq + 1));
  }
  return std::nullopt;
}

std::optional<std::string_view> queryToken(std::string_view target) {
  std::size_t mark = target.find('?');
  if (mark == std::string_view::npos) return std::nullopt;
  // "token=" is 6 characters: "token=ab" gives "ab", while "token" and "token=" give an empty
  // view.
  for (std::string_view parameter : split(target.substr(mark + 1), '&'))
    if (isTokenParameter(parameter))
      return parameter.size() > 6 ? parameter.substr(6) : std::string_view();
  return std::nullopt;
}

std::string withoutToken(std::string_view target) {
  std::size_t mark = target.find('?');
  std::string out(target.substr(0, mark));
  if (mark == std::string_view::npos) return out;
  // The '?' is written only with the first parameter kept, so "/x?token=a" becomes "/x" and
  // "/x?a=1&&token=t&b=2" becomes "/x?a=1&b=2".
  char joiner = '?';
  for (std::string_view parameter : split(target.substr(mark + 1), '&')) {
    if (parameter.empty() || isTokenParameter(parameter)) continue;
    out += joiner;
    out += parameter;
    joiner = '&';
  }
  return out;
}

}  // namespace corvella
