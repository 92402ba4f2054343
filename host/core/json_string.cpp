/*
 * Writes a JSON string by copying stretches that need no escape in one piece, and hands the whole
 * text to JsonWriter when utf8CharacterLength finds a broken character.
 */
#include "core/json_string.h"

#include <cstdio>

#include "core/json_text.h"
#include "core/text.h"

namespace corvella {

void appendJsonString(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.reserve(start + text.size() + 2);
  out += '"';
  std::size_t run = 0;  // where the bytes not yet appended begin
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t n = utf8CharacterLength(text, i);
      if (n == 0) {
        // Drops the opening quote and whatever was already written, since the writer begins the
        // string anew; what `out` held before the call stays.
        out.resize(start);
        JsonWriter<nlohmann::json>(out, false).write(nlohmann::json(std::string(text)));
        return;
      }
      i += n;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    // For a"b this appends a, then the escaped quote, and `run` moves to 2; the append after the
    // loop adds b.
    out.append(text, run, i - run);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: {
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        out += escape;
      }
    }
    run = ++i;
  }
  out.append(text, run, text.size() - run);
  out += '"';
}

}  // namespace corvella
