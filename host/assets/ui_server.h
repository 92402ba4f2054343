#pragma once

#include "attachments/attachment_handler.h"
#include "http/http_types.h"

namespace corvella {

// Answers the web view's requests: the embedded UI files first ("/" is
// index.html), then the attachment handler for everything else (stored
// attachments, and index.html for the UI's own paths such as "/dashboard").
class UiServer {
 public:
  UiServer();
  HttpResponse handle(const HttpRequest& request) const;

 private:
  AttachmentHandler fallback_;
};

// The content type of an embedded UI file, from its name.
std::string_view uiContentType(std::string_view path);

}  // namespace corvella
