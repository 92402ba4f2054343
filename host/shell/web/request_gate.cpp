/*
 * Puts one request through a fixed series of tests: Host header, Origin, the stricter rule for
 * /api/, a token in the query, and last the session header or cookie. The first test that settles
 * the matter returns its refusal or redirect, and an empty optional lets the caller carry on to
 * its route. Accepted hosts, accepted origins and the cookie name all derive from the port given
 * at construction, so that must be the port really bound.
 */
#include "shell/web/request_gate.h"

#include "core/text.h"
#include "shell/web/session.h"

namespace corvella {
namespace {

HttpResponse refuse(int status, std::string text) {
  HttpResponse response = textResponse(status, std::move(text));
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

}  // namespace

RequestGate::RequestGate(int port, std::string token)
    : port_(port), token_(std::move(token)), cookieName_("corvella-session-" + std::to_string(port)) {}

bool RequestGate::knownHost(std::string_view host) const {
  // The port is part of the match: on port 8080 "LOCALHOST:8080" passes, while "localhost" and
  // "localhost:9090" do not.
  const std::string port = ":" + std::to_string(port_);
  return equalsIgnoringAsciiCase(host, "127.0.0.1" + port) ||
         equalsIgnoringAsciiCase(host, "localhost" + port);
}

bool RequestGate::knownOrigin(std::string_view origin) const {
  const std::string port = ":" + std::to_string(port_);
  return equalsIgnoringAsciiCase(origin, "http://127.0.0.1" + port) ||
         equalsIgnoringAsciiCase(origin, "http://localhost" + port);
}

bool RequestGate::hasSession(const HttpRequest& request) const {
  if (auto header = request.header("X-Corvella-Session"); header && sameToken(*header, token_))
    return true;
  // A wrong session header does not refuse by itself; the cookies still get their turn, and a
  // request may carry several Cookie headers.
  for (const auto& [name, value] : request.headers) {
    if (!equalsIgnoringAsciiCase(name, "Cookie")) continue;
    if (auto cookie = cookieValue(value, cookieName_); cookie && sameToken(*cookie, token_))
      return true;
  }
  return false;
}

std::optional<HttpResponse> RequestGate::check(const HttpRequest& request,
                                               std::string_view target) const {
  auto host = request.header("Host");
  if (!host || !knownHost(*host)) return refuse(403, "forbidden: unexpected Host header\n");

  // A read with a foreign Origin passes this step but still needs the token. A write with no
  // Origin at all passes too, as clients other than browsers often send none.
  const bool reading = request.method == "GET" || request.method == "HEAD";
  auto origin = request.header("Origin");
  if (!reading && origin && !knownOrigin(*origin))
    return refuse(403, "forbidden: cross-origin request\n");
  // The session cookie goes with requests from every loopback port (cookies
  // ignore ports), so the host's own routes answer only the page it served.
  if (request.path.starts_with("/api/")) {
    // A page on another localhost port counts as "same-site", so nothing but "same-origin" will
    // do. A client that sends no such header is judged by its Origin and token.
    auto site = request.header("Sec-Fetch-Site");
    if ((site && !equalsIgnoringAsciiCase(*site, "same-origin")) || (origin && !knownOrigin(*origin)))
      return refuse(403, "forbidden: cross-origin request\n");
  }

  // A wrong token in the query refuses a read even when its cookie is right. On a write the query
  // token is ignored and hasSession decides.
  if (auto offered = queryToken(target); offered && reading) {
    if (!sameToken(*offered, token_)) return refuse(401, "unauthorised: wrong session token\n");
    HttpResponse redirect;
    redirect.status = 302;
    redirect.headers = {
        {"Location", withoutToken(target)},
        {"Set-Cookie", cookieName_ + "=" + token_ + "; Path=/; HttpOnly; SameSite=Strict"},
        {"Cache-Control", "no-store"},
        {"Content-Length", "0"}};
    return redirect;
  }

  if (!hasSession(request)) return refuse(401, "unauthorised: missing or wrong session token\n");
  return std::nullopt;
}

}  // namespace corvella
