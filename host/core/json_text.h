#pragma once

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace corvella {

// Hands what nlohmann's serializer writes to the end of a text, with the
// markup-sensitive characters written as escapes when asked. In JSON text
// they can only occur inside strings, so replacing them as they pass is exact.
class JsonTextOutput final : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  JsonTextOutput(std::string& out, bool escapeMarkup) : out_(out), escapeMarkup_(escapeMarkup) {}
  void write_character(char c) override { write_characters(&c, 1); }
  void write_characters(const char* s, std::size_t length) override {
    if (!escapeMarkup_) {
      out_.append(s, length);
      return;
    }
    const char* end = s + length;
    while (s < end) {
      const char* plain = s;
      while (plain < end && *plain != '<' && *plain != '>' && *plain != '&') ++plain;
      out_.append(s, plain);
      if (plain == end) break;
      out_ += *plain == '<' ? "\\u003c" : *plain == '>' ? "\\u003e" : "\\u0026";
      s = plain + 1;
    }
  }

 private:
  std::string& out_;
  bool escapeMarkup_;
};

// The one JSON encoder of the host's answers and files. Appends values to
// `out`, compact (indent < 0) or indented by `indent` blanks a level starting
// `depth` levels in, with invalid UTF-8 in stored text replaced rather than
// fatal, and with `escapeMarkup` "<", ">" and "&" as \u003c, \u003e, \u0026.
template <typename BasicJson = nlohmann::json>
class JsonWriter {
 public:
  JsonWriter(std::string& out, bool escapeMarkup)
      : serializer_(std::make_shared<JsonTextOutput>(out, escapeMarkup), ' ',
                    BasicJson::error_handler_t::replace) {}

  void write(const BasicJson& value, int indent = -1, unsigned depth = 0) {
    const bool pretty = indent >= 0;
    const unsigned step = pretty ? static_cast<unsigned>(indent) : 0;
    serializer_.dump(value, pretty, false, step, step * depth);
  }

 private:
  nlohmann::detail::serializer<BasicJson> serializer_;
};

template <typename BasicJson>
void appendJSON(std::string& out, const BasicJson& value, bool escapeMarkup, int indent = -1,
                unsigned depth = 0) {
  JsonWriter<BasicJson>(out, escapeMarkup).write(value, indent, depth);
}

// Appends `text` as a JSON string exactly as JsonWriter writes it (with the
// markup escapes when asked) and answers true, when the text is plain ASCII;
// answers false and appends nothing when it holds any other byte, which
// JsonWriter must write (it checks the UTF-8 and replaces what is invalid).
// Most of an export's bytes are plain ASCII, and this writes them several
// times faster than the library's escaper.
bool appendAsciiJsonString(std::string& out, std::string_view text, bool escapeMarkup);

}  // namespace corvella
