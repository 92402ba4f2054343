/*
 * Checks names byte by byte, so a replaced name keeps its length.
 */
#include "exchange/file_names.h"

namespace corvella {

bool isForbiddenNameCharacter(char c) {
  // Without the cast, UTF-8 bytes could be negative and pass for control characters.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

std::string replaceForbidden(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (isForbiddenNameCharacter(c)) c = '-';
  return out;
}

}  // namespace corvella
