#include "protocol/protocol.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "core/data_dir.h"
#include "core/process.h"
#include "protocol/launch_link.h"
#include "reminders/reminder_actions.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

constexpr const char* kMimeType = "x-scheme-handler/corvella";

fs::path dataHome() {
  // An empty or relative XDG_DATA_HOME counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "") / ".local" / "share";
}

// Sets our handler as the default in mimeapps.list, keeping every other line.
std::string withDefaultHandler(const std::string& existing) {
  std::istringstream in(existing);
  std::ostringstream out;
  std::string line;
  bool inDefaults = false, sawDefaults = false, written = false;
  const std::string entry = std::string(kMimeType) + "=" + kLinkHandlerEntry;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      // The section is ending without our line, so it goes in before the next header; any later it
      // would belong to another section.
      if (inDefaults && !written) {
        out << entry << "\n";
        written = true;
      }
      inDefaults = line == "[Default Applications]";
      sawDefaults = sawDefaults || inDefaults;
    } else if (inDefaults && line.starts_with(std::string(kMimeType) + "=")) {
      // The first line for our type is replaced in place and further ones in the section are
      // dropped.
      if (!written) out << entry << "\n";
      written = true;
      continue;
    }
    out << line << "\n";
  }
  // If the section was seen, it runs to the end of the file and needs only the entry. Otherwise,
  // as with an empty file, the header goes first.
  if (!written) {
    if (!sawDefaults) out << "[Default Applications]\n";
    out << entry << "\n";
  }
  return out.str();
}

// The whole text must be a number above zero: "15" passes, while "", "15m", "0" and an overflowing
// number fail.
bool positiveMinutes(const std::string& text, std::int64_t& minutes) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  return ec == std::errc() && end == text.data() + text.size() && minutes > 0;
}

}  // namespace

std::string linkHandlerEntry(const std::string& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Corvella\n"
         "Comment=Open corvella:// links\n"
         "Exec=" + quoteExecArgument(executable) + " %u\n"
         "Icon=corvella\n"
         "NoDisplay=true\n"
         "Terminal=false\n"
         "MimeType=" + kMimeType + ";\n";
}

void registerProtocol() {
  auto exe = launcherPath();
  if (!exe) return;
  const fs::path applications = dataHome() / "applications";
  if (!makeDirs(applications)) return;
  // Replaced whole, unlike mimeapps.list, which holds other programs' lines too.
  const std::string entry = linkHandlerEntry(*exe);
  (void)updateFile(applications / kLinkHandlerEntry, [&](const std::string&) { return entry; },
                   fs::perms(0644));

  auto config = configDir();
  if (!config || !makeDirs(*config)) return;
  (void)updateFile(*config / "mimeapps.list", withDefaultHandler, fs::perms(0644));
}

void handleLaunchArgs(App& app, const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    auto link = parseLaunchLink(arg);
    if (!link) continue;
    // A snooze leaves the window alone, and one without an id or valid minutes does nothing.
    if (link->host == "snooze") {
      std::int64_t minutes = 0;
      const std::string id = link->param("id");
      if (!id.empty() && positiveMinutes(link->param("min"), minutes))
        SnoozeReminder(app, id, minutes);
    } else if (link->host == "note") {
      app.showWindow();
      if (auto id = link->param("id"); !id.empty()) app.emit("open-note", id);
    } else if (link->host == "reminders") {
      app.showWindow();
      app.emit("open-reminders");
    } else {
      // An unknown host still brings up the window.
      app.showWindow();
    }
  }
}

}  // namespace corvella
