#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/app.h"
#include "http/http_types.h"

namespace corvella {

// The clipper's address: TCP port 41890 on the IPv4 loopback only.
inline constexpr int kClipperPort = 41890;

// Request bodies larger than this are refused with 413.
inline constexpr std::size_t kClipperMaxBody = 32 * 1024 * 1024;

// Whether a Host header names this server: "127.0.0.1:<port>" or
// "localhost:<port>". Anything else may be a foreign name rebound to the
// loopback address (DNS rebinding) and is refused.
bool isClipperHost(std::string_view host, int port);

// The refusal of a request whose Host is not ours, or nothing when it is.
std::optional<HttpResponse> refuseForeignHost(const HttpRequest& request, int port);

// The refusal of a request that must not be read any further: a foreign Host,
// a path that is not ours, a missing or wrong token, or a declared body over
// kClipperMaxBody. Looks only at the
// request line and headers, so it runs before any body is read.
std::optional<HttpResponse> refuseUnread(const HttpRequest& request, int port);

// The 413 answer for a body over kClipperMaxBody, with the CORS headers so
// the extension can read it.
HttpResponse bodyTooLargeAnswer();

// Answers one clipper request completely: host, path and token checks, body
// size, CORS, OPTIONS, routes. `port` is the port the server listens on. Pure of
// any transport, so the HTTP server and the fuzzer drive the same code.
HttpResponse handleClipperRequest(App& app, const HttpRequest& request, int port);

}  // namespace corvella
