#include "core/base64.h"

#include <array>
#include <cstdint>

namespace corvella {
namespace {

constexpr std::array<std::int8_t, 256> makeTable() {
  std::array<std::int8_t, 256> t{};
  t.fill(-1);
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}

constexpr auto kTable = makeTable();

Error illegalAt(std::size_t offset) {
  return Error{"illegal base64 data at input byte " + std::to_string(offset)};
}

}  // namespace

Result<std::string> decodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;  // the current quantum's sextets
  int count = 0;           // characters of the current quantum, padding included
  int pads = 0;
  bool finished = false;  // a padded quantum ends the data
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') continue;
    if (finished) return illegalAt(i);
    if (c == '=') {
      // Padding may only fill the third and fourth places of a quantum.
      if (count < 2) return illegalAt(i);
      ++pads;
      if (++count < 4) continue;
      if (pads == 2) {
        out += static_cast<char>(bits >> 4);
      } else {
        out += static_cast<char>(bits >> 10);
        out += static_cast<char>((bits >> 2) & 0xff);
      }
      finished = true;
      continue;
    }
    const int v = kTable[static_cast<unsigned char>(c)];
    if (v < 0 || pads > 0) return illegalAt(i);
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      out += static_cast<char>(bits >> 16);
      out += static_cast<char>((bits >> 8) & 0xff);
      out += static_cast<char>(bits & 0xff);
      bits = 0;
      count = 0;
    }
  }
  // A quantum cut short: the padding that should follow is missing.
  if (count != 0 && !finished) return illegalAt(text.size());
  return out;
}

}  // namespace corvella
