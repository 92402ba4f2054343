#pragma once

#include <functional>

#include "attachments/attachment_handler.h"
#include "attachments/attachments.h"
#include "http/http_types.h"

namespace corvella {

// What every UI answer may load: the app's own files, and images, media and
// fonts it made itself (data: and blob:). Nothing from the network, so stored
// markup cannot tell a server that a note was opened.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; media-src 'self' data: blob:; font-src 'self' data: blob:; "
    "connect-src 'self'; worker-src 'self'; object-src 'none'; frame-src 'none'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// Answers the web view's requests: the embedded UI files first ("/" is
// index.html), then the attachment handler for everything else (stored
// attachments, and index.html for the UI's own paths such as "/dashboard").
// Every answer carries kContentSecurityPolicy. While `locked` answers true
// (the app lock is set and not answered), attachments are refused with 423.
class UiServer {
 public:
  explicit UiServer(std::function<bool()> locked = {});
  HttpResponse handle(const HttpRequest& request) const;

 private:
  AttachmentHandler fallback_;
  std::function<bool()> locked_;
};

// The content type of an embedded UI file, from its name.
std::string_view uiContentType(std::string_view path);

}  // namespace corvella
