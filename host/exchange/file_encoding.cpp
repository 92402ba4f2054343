/*
 * Writes the outer object by hand, because nlohmann::json would sort its keys, and leaves each
 * value to appendJSON.
 */
#include "exchange/file_encoding.h"

#include "core/json_text.h"

namespace corvella {

Result<std::string> encodeExportFile(
    const std::vector<std::pair<std::string, nlohmann::json>>& members) {
  try {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto& [name, value] = members[i];
      // The comma precedes every member but the first, so none trails.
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
