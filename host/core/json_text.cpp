#include "core/json_text.h"

namespace corvella {

bool appendAsciiJsonString(std::string& out, std::string_view text, bool escapeMarkup) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::size_t start = out.size();
  out += '"';
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    // Bytes written as they are: printable ASCII but for the quote, the
    // backslash and (when asked) the markup characters; DEL included, as the library does.
    while (run < end) {
      const unsigned char c = static_cast<unsigned char>(*run);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\' ||
          (escapeMarkup && (c == '<' || c == '>' || c == '&')))
        break;
      ++run;
    }
    out.append(p, run);
    if (run == end) break;
    const unsigned char c = static_cast<unsigned char>(*run);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c >= 0x80) {
          out.resize(start);
          return false;
        }
        // The other control characters, and the markup ones, as \u00XX in lower case.
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    }
    p = run + 1;
  }
  out += '"';
  return true;
}

}  // namespace corvella
