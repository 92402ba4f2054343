#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace corvella {

// What the window does with an address the page navigates to.
enum class Navigation {
  Load,      // the UI's own pages
  Download,  // a file the page made itself (a blob: of its own origin)
  Refuse,    // anything else; links leave through OpenURL
};

Navigation judgeNavigation(std::string_view uri);

// A host event the shell sends to the page.
struct HostEvent {
  std::string name;
  nlohmann::json payload;
};

// Why a download stopped, as the web view reports it.
enum class DownloadFailure { Cancelled, Destination, Transfer };

// One download started by the page, from the save dialog to its end. It
// answers the host event each step calls for: a cancel saves nothing and
// says nothing; a failure says so once, in plain words.
class Download {
 public:
  // The user picked `path` in the save dialog.
  void chose(std::string path) { path_ = std::move(path); }
  // The web view reports a failure; `detail` is its own text.
  std::optional<HostEvent> failed(DownloadFailure why, std::string_view detail);
  // The web view reports the end, after any failure.
  std::optional<HostEvent> finished();

 private:
  std::string path_;
  bool failed_ = false;
};

}  // namespace corvella
