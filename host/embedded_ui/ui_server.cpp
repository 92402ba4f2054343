/*
 * Serves UI files from tables compiled into the program, found by binary search on their path. A
 * request takes one of three ways: an embedded file is answered here, an attachment path under the
 * lock gets 423, and the rest goes to the attachment handler, which was given its own copy of
 * index.html at construction. The security policy is added after the three ways meet.
 */
#include "embedded_ui/ui_server.h"

#include <algorithm>
#include <optional>

#include "embedded_ui/embedded_files.h"

namespace corvella {

namespace {

// Needs `files` sorted by path. The search stops at the first path not below the wanted one, hence
// the equality test: "/b.js" among "/a.js" and "/c.js" lands on "/c.js" and gives null.
const EmbeddedFile* findIn(std::span<const EmbeddedFile> files, std::string_view path) {
  auto it = std::lower_bound(files.begin(), files.end(), path,
                             [](const EmbeddedFile& f, std::string_view p) { return f.path < p; });
  return it != files.end() && it->path == path ? &*it : nullptr;
}

}  // namespace

const EmbeddedFile* findEmbedded(std::string_view path) { return findIn(embeddedFiles(), path); }

std::string_view embeddedBridgeScript(std::string_view path) {
  const EmbeddedFile* script = findIn(embeddedBridgeScripts(), path);
  return script ? script->bytes : std::string_view();
}

// Matches the end of the path, case-sensitively, so "app.js.map" is application/json and "A.PNG"
// falls through to the default.
std::string_view uiContentType(std::string_view path) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".json", "application/json"}, {".svg", "image/svg+xml"}, {".png", "image/png"},
      {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".webp", "image/webp"},
      {".ico", "image/x-icon"}, {".woff2", "font/woff2"}, {".woff", "font/woff"},
      {".txt", "text/plain; charset=utf-8"}, {".map", "application/json"}};
  for (auto [ext, type] : kTypes)
    if (path.ends_with(ext)) return type;
  return "application/octet-stream";
}

namespace {

std::optional<std::string> embeddedIndex() {
  if (const EmbeddedFile* index = findEmbedded("/index.html")) return std::string(index->bytes);
  return std::nullopt;
}

}  // namespace

UiServer::UiServer(std::function<bool()> locked)
    : fallback_(embeddedIndex()), locked_(std::move(locked)) {}

HttpResponse UiServer::handle(const HttpRequest& request) const {
  // Other methods find no file, so a POST to "/index.html" goes to the fallback.
  const bool readable = request.method == "GET" || request.method == "HEAD";
  std::string_view path = request.path;
  if (path == "/") path = "/index.html";
  const EmbeddedFile* file = readable ? findEmbedded(path) : nullptr;
  HttpResponse response;
  // The lock is asked anew on each such request, before the fallback can read an attachment; an
  // empty `locked_` means never locked.
  if (!file && path.starts_with(kAttachmentsPrefix) && locked_ && locked_()) {
    response = textResponse(423, "locked\n");
  } else if (!file) {
    response = fallback_.handle(request);
  } else {
    response.headers = {{"Content-Type", std::string(uiContentType(path))},
                        {"Content-Length", std::to_string(file->bytes.size())},
                        {"Cache-Control", path.starts_with("/assets/") ? "max-age=31536000, immutable" : "no-cache"}};
    // HEAD keeps the Content-Length of the full file but sends no body.
    if (request.method == "GET") response.body = std::string(file->bytes);
  }
  response.headers.emplace_back("Content-Security-Policy", kContentSecurityPolicy);
  return response;
}

}  // namespace corvella
