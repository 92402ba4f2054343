#include "shell/desktop/dropped_files.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "attachments/image_store.h"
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
  // A file on another machine is not one the window can open.
  if (host && !equalsIgnoringAsciiCase(host, "localhost")) return {};
  // A folder's address may end in a slash; the page names it by its last part.
  std::string path = name;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The image dialog's patterns ("*.png") say which extensions are images.
bool isImageExtension(const std::string& extension) {
  const std::vector<std::string> patterns = imagePatterns();
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& pattern) { return pattern.substr(1) == extension; });
}

DropKind kindOf(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return DropKind::Exports;
  const std::string extension = lowerAscii(std::filesystem::path(path).extension().string());
  if (extension == ".enex" || extension == ".zip") return DropKind::Exports;
  if (isImageExtension(extension)) return DropKind::Images;
  return DropKind::Page;
}

}  // namespace

DroppedFiles droppedFiles(std::string_view uriList) {
  // GLib's reader skips the list's comment lines and blank lines.
  const std::string text(uriList);
  std::unique_ptr<gchar*, decltype(&g_strfreev)> uris(g_uri_list_extract_uris(text.c_str()),
                                                      g_strfreev);
  DroppedFiles dropped;
  for (gchar** uri = uris.get(); uri && *uri; ++uri) {
    std::string path = localPath(*uri);
    const DropKind kind = path.empty() ? DropKind::Page : kindOf(path);
    if (kind == DropKind::Page || (!dropped.paths.empty() && kind != dropped.kind)) return {};
    dropped.kind = kind;
    dropped.paths.push_back(std::move(path));
  }
  return dropped;
}

}  // namespace corvella
