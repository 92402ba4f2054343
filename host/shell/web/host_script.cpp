#include "shell/web/host_script.h"

#include <cctype>

#include "core/text.h"
#include "embedded_ui/embedded_files.h"

namespace corvella {
namespace {

// Just past the `>` of the first start tag named `name`, or npos.
std::size_t afterStartTag(const std::string& lower, std::string_view name) {
  const std::string open = "<" + std::string(name);
  // In "<header><head>" the match at 0 is followed by "e" and skipped; the one at 8 is followed by
  // ">" at 13, so 14 is returned.
  for (std::size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, at + 1)) {
    const std::size_t next = at + open.size();
    // "<head" must not match "<header".
    if (next < lower.size() && (lower[next] == '>' || std::isspace(static_cast<unsigned char>(lower[next])))) {
      const std::size_t close = lower.find('>', next);
      return close == std::string::npos ? close : close + 1;
    }
  }
  return std::string::npos;
}

}  // namespace

// Built from frontend/src/services/host/bridge/http.ts with the UI.
std::string_view hostScript() { return embeddedBridgeScript("/http.js"); }

std::string injectHostScript(std::string_view html) {
  const std::string tag = "<script src=\"" + std::string(kHostScriptPath) + "\"></script>";
  // Positions found in the copy are used on the original, so lower-casing must keep the length.
  const std::string lower = lowerAscii(html);
  std::size_t at = afterStartTag(lower, "head");
  // Without a head tag the script goes after the html tag, and without either at the very start.
  if (at == std::string::npos) at = afterStartTag(lower, "html");
  if (at == std::string::npos) at = 0;
  std::string out(html);
  out.insert(at, tag);
  return out;
}

}  // namespace corvella
