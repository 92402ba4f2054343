#pragma once

// Header-only so that board files share the exact encoding of backups without
// the board module linking this one.

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/json_text.h"
#include "core/result.h"

namespace corvella {

// An exported file: an object whose top-level members keep the given order,
// while nested objects list their members alphabetically. Two blanks per
// level, no final line feed, invalid UTF-8 in stored text replaced, markup
// characters escaped. Written in one pass, straight into the answer.
inline Result<std::string> encodeExportFile(
    const std::vector<std::pair<std::string, nlohmann::json>>& members) {
  try {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto& [name, value] = members[i];
      out += i ? ",\n  " : "\n  ";
      appendJSON(out, nlohmann::json(name), true);
      out += ": ";
      appendJSON(out, value, true, 2, 1);  // one level in
    }
    out += members.empty() ? "}" : "\n}";
    return out;
  } catch (const nlohmann::json::exception& e) {
    return Error{e.what()};
  }
}

}  // namespace corvella
