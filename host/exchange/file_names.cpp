#include "exchange/file_names.h"

#include <cstdio>
#include <ctime>

namespace corvella {

bool isForbiddenNameCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

std::string replaceForbidden(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (isForbiddenNameCharacter(c)) c = '-';
  return out;
}

bool hasNonBlank(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
      ++i;
      continue;
    }
    // Multi-byte spaces: U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029,
    // U+202F, U+205F, U+3000.
    std::string_view rest = text.substr(i);
    auto starts = [&](std::string_view p) { return rest.substr(0, p.size()) == p; };
    if (starts("\xC2\x85") || starts("\xC2\xA0")) {
      i += 2;
      continue;
    }
    if (starts("\xE1\x9A\x80") || starts("\xE3\x80\x80") || starts("\xE2\x80\xA8") ||
        starts("\xE2\x80\xA9") || starts("\xE2\x80\xAF") || starts("\xE2\x81\x9F")) {
      i += 3;
      continue;
    }
    if (rest.size() >= 3 && starts("\xE2\x80") && static_cast<unsigned char>(rest[2]) >= 0x80 &&
        static_cast<unsigned char>(rest[2]) <= 0x8A) {
      i += 3;
      continue;
    }
    return true;
  }
  return false;
}

std::string localDate(TimePoint t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&secs, &local);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return buf;
}

}  // namespace corvella
