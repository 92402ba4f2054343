/*
 * Decides what becomes of an address the page navigates to, and words the events that report how a
 * download ended. A Download remembers the chosen path and whether it failed, and finished()
 * answers from both, so a failure has to be reported before the end.
 */
#include "shell/desktop/download.h"

namespace corvella {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

Navigation judgeNavigation(std::string_view uri) {
  if (startsWith(uri, "app://localhost/") || uri == "about:blank") return Navigation::Load;
  // Shown in place, a blob would replace the UI: it can only be saved.
  if (startsWith(uri, "blob:app://localhost/")) return Navigation::Download;
  return Navigation::Refuse;
}

std::optional<HostEvent> Download::failed(DownloadFailure why, std::string_view detail) {
  if (failed_) return std::nullopt;
  // Set before the cancel check, so a cancelled download also silences the finished() that
  // follows.
  failed_ = true;
  if (why == DownloadFailure::Cancelled) return std::nullopt;
  std::string message = why == DownloadFailure::Destination
                            ? "could not write " + (path_.empty() ? std::string("the file") : path_)
                            : std::string("could not read the file to save");
  if (!detail.empty()) message += ": " + std::string(detail);
  return HostEvent{"download-failed", {{"message", message}}};
}

std::optional<HostEvent> Download::finished() {
  if (failed_ || path_.empty()) return std::nullopt;
  return HostEvent{"download-finished", {{"path", path_}}};
}

}  // namespace corvella
