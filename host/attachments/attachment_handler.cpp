#include "attachments/attachment_handler.h"

#include "attachments/attachments.h"
#include "http/static_file.h"

namespace corvella {
namespace {

// A name may only point at a file directly inside the attachments folder.
bool isSafeName(std::string_view name) {
  return !name.empty() && name.find("..") == std::string_view::npos &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

HttpResponse notFound() {
  return textResponse(404, "404 page not found\n");
}

HttpResponse serveAttachment(std::string_view name, const HttpRequest& request) {
  if (!isSafeName(name)) return notFound();
  auto dir = attachmentsDir();
  if (!dir) return notFound();
  return serveFile(*dir / std::string(name), request);
}

}  // namespace

AttachmentHandler::AttachmentHandler(std::optional<std::string> indexHtml)
    : indexHtml_(std::move(indexHtml)) {}

HttpResponse AttachmentHandler::handle(const HttpRequest& request) const {
  // Other methods have nothing to act on here; they get the same 404 as a bad path.
  const bool readOnly = request.method == "GET" || request.method == "HEAD";
  std::string_view path = request.path;
  HttpResponse response;
  if (path.starts_with(kAttachmentsPrefix)) {
    response =
        readOnly ? serveAttachment(path.substr(kAttachmentsPrefix.size()), request) : notFound();
  } else if (indexHtml_ && readOnly) {
    response.headers = {{"Content-Type", "text/html; charset=utf-8"},
                        {"Content-Length", std::to_string(indexHtml_->size())}};
    response.body = *indexHtml_;
  } else {
    response = notFound();
  }
  if (request.method == "HEAD") response.body.clear();
  return response;
}

}  // namespace corvella
