/*
 * Chooses GPU or software drawing from whether a render node can be opened and what Mesa's
 * override says.
 */
#include "shell/desktop/compositing.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace corvella {

Compositing chooseCompositing(bool renderNode, std::string_view alwaysSoftware) {
  // Mesa reads any value but "0" and "false" as yes.
  const bool forced = !alwaysSoftware.empty() && alwaysSoftware != "0" && alwaysSoftware != "false";
  return renderNode && !forced ? Compositing::Gpu : Compositing::Software;
}

bool hasRenderNode(const std::filesystem::path& dri) {
  std::error_code ec;
  // The error code keeps a missing or unreadable folder from throwing: the loop just ends and the
  // answer is false.
  for (std::filesystem::directory_iterator it(dri, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 && access(it->path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

}  // namespace corvella
