#pragma once

// Header-only so that board files share the exact encoding of backups without
// the board module linking this one.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"

namespace corvella {

// Writes markup-sensitive characters as escapes. In JSON text they can only
// occur inside strings, so replacing them everywhere is exact.
inline std::string escapeMarkupCharacters(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (char c : json) {
    switch (c) {
      case '<':
        out += "\\u003c";
        break;
      case '>':
        out += "\\u003e";
        break;
      case '&':
        out += "\\u0026";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// An exported file: an object whose top-level members keep the given order,
// while nested objects list their members alphabetically. Two blanks per
// level, no final line feed, invalid UTF-8 in stored text replaced.
inline Result<std::string> encodeExportFile(
    const std::vector<std::pair<std::string, nlohmann::json>>& members) {
  try {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto& [name, value] = members[i];
      std::string nested = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
      // Every line feed of a dump is structure (string ones are escaped), so
      // indenting after each one nests the value one level deeper.
      std::string indented;
      indented.reserve(nested.size());
      for (char c : nested) {
        if (c == '\n')
          indented += "\n  ";
        else
          indented += c;
      }
      out += i ? ",\n  " : "\n  ";
      out += nlohmann::json(name).dump() + ": " + indented;
    }
    out += members.empty() ? "}" : "\n}";
    return escapeMarkupCharacters(out);
  } catch (const nlohmann::json::exception& e) {
    return Error{e.what()};
  }
}

}  // namespace corvella
