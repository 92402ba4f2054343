/*
 * Takes the clipper's port from the environment, or the default when the variable is unset or
 * empty.
 */
#include "clipper/clipper_port.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "clipper/clipper_routes.h"

namespace corvella {

Result<int> clipperPortSetting() {
  const char* value = std::getenv("CORVELLA_CLIPPER_PORT");
  if (!value || !*value) return kClipperPort;
  const std::string_view text(value);
  // The length test comes first so stoi cannot overflow: 99999 is parsed and refused, 100000 never
  // parsed.
  if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos ||
      std::stoi(std::string(text)) > 65535)
    return Error{"CORVELLA_CLIPPER_PORT: not a port number from 0 to 65535: " + std::string(text)};
  return std::stoi(std::string(text));
}

}  // namespace corvella
