#pragma once

#include <optional>
#include <string>

#include "http/http_types.h"

namespace corvella {

// The asset server's fallback, for every request the embedded UI files do not answer:
// stored attachments under "/attachments/<name>", the UI's index.html for any other
// GET or HEAD (so the UI's own paths load the single page), 404 otherwise.
// A pure request-to-response function, shared by the desktop shell and the browser host.
class AttachmentHandler {
 public:
  // `indexHtml` is the embedded index.html, or nullopt when it could not be read.
  explicit AttachmentHandler(std::optional<std::string> indexHtml);

  HttpResponse handle(const HttpRequest& request) const;

 private:
  std::optional<std::string> indexHtml_;
};

}  // namespace corvella
