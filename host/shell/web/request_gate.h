#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "http/http_types.h"

namespace corvella {

// Decides whether a request may reach the browser host's routes. Only pages
// served from our own loopback address, holding this run's token, get through:
// a foreign Host (DNS rebinding) or a foreign Origin on a write is refused with
// 403, a missing or wrong token with 401. The host's own routes (/api/)
// answer only same-origin requests: the cookie reaches every loopback port. A GET that brings the token in its
// query trades it for a cookie and is sent back to the same address without it.
class RequestGate {
 public:
  RequestGate(int port, std::string token);

  // The answer that refuses or redirects the request, or nothing when it may pass.
  // `target` is the raw path and query as the request line gave them.
  std::optional<HttpResponse> check(const HttpRequest& request, std::string_view target) const;

  // Named after the port: cookies ignore ports, so two hosts on one machine must not share one.
  const std::string& cookieName() const { return cookieName_; }

 private:
  bool knownHost(std::string_view host) const;
  bool knownOrigin(std::string_view origin) const;
  bool hasSession(const HttpRequest& request) const;

  int port_;
  std::string token_;
  std::string cookieName_;
};

}  // namespace corvella
