#pragma once

// Header-only so that board files share the exact encoding of backups without
// the board module linking this one.

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"

namespace corvella {

// Appends what the JSON serializer writes to a text, with the
// markup-sensitive characters written as escapes. In JSON text they can only
// occur inside strings, so replacing them as they pass is exact.
class MarkupEscapingOutput final : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  explicit MarkupEscapingOutput(std::string& out) : out_(out) {}
  void write_character(char c) override { put(c); }
  void write_characters(const char* s, std::size_t length) override {
    const char* end = s + length;
    while (s < end) {
      const char* plain = s;
      while (plain < end && *plain != '<' && *plain != '>' && *plain != '&') ++plain;
      out_.append(s, plain);
      if (plain < end) put(*plain++);
      s = plain;
    }
  }

 private:
  void put(char c) {
    switch (c) {
      case '<': out_ += "\\u003c"; break;
      case '>': out_ += "\\u003e"; break;
      case '&': out_ += "\\u0026"; break;
      default: out_ += c;
    }
  }
  std::string& out_;
};

// An exported file: an object whose top-level members keep the given order,
// while nested objects list their members alphabetically. Two blanks per
// level, no final line feed, invalid UTF-8 in stored text replaced, markup
// characters escaped. Written in one pass, straight into the answer.
inline Result<std::string> encodeExportFile(
    const std::vector<std::pair<std::string, nlohmann::json>>& members) {
  using Serializer = nlohmann::detail::serializer<nlohmann::json>;
  try {
    std::string out;
    auto output = std::make_shared<MarkupEscapingOutput>(out);
    Serializer serializer(output, ' ', nlohmann::json::error_handler_t::replace);
    out += "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto& [name, value] = members[i];
      out += i ? ",\n  " : "\n  ";
      serializer.dump(nlohmann::json(name), false, false, 0);
      out += ": ";
      // One level in: the serializer indents the nested lines from there.
      serializer.dump(value, true, false, 2, 2);
    }
    out += members.empty() ? "}" : "\n}";
    return out;
  } catch (const nlohmann::json::exception& e) {
    return Error{e.what()};
  }
}

}  // namespace corvella
