#include "shell/desktop/dropped_exports.h"

#include <glib.h>

#include <filesystem>
#include <memory>

#include "core/text.h"

namespace corvella {
namespace {

// The path a file:// address names on this machine; empty for anything else.
std::string localPath(const char* uri) {
  gchar* host = nullptr;
  gchar* name = g_filename_from_uri(uri, &host, nullptr);
  std::unique_ptr<gchar, decltype(&g_free)> ownedHost(host, g_free);
  std::unique_ptr<gchar, decltype(&g_free)> ownedName(name, g_free);
  if (!name) return {};
  // A file on another machine is not one the importer can open.
  if (host && !equalsIgnoringAsciiCase(host, "localhost")) return {};
  // A folder's address may end in a slash; the page names it by its last part.
  std::string path = name;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool isExport(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  const std::string extension = lowerAscii(std::filesystem::path(path).extension().string());
  return extension == ".enex" || extension == ".zip";
}

}  // namespace

std::vector<std::string> droppedExports(std::string_view uriList) {
  // GLib's reader skips the list's comment lines and blank lines.
  const std::string text(uriList);
  std::unique_ptr<gchar*, decltype(&g_strfreev)> uris(g_uri_list_extract_uris(text.c_str()),
                                                      g_strfreev);
  std::vector<std::string> paths;
  for (gchar** uri = uris.get(); uri && *uri; ++uri) {
    std::string path = localPath(*uri);
    if (path.empty() || !isExport(path)) return {};
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace corvella
