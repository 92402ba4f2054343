#pragma once

#include <httplib.h>

#include <cstddef>
#include <optional>
#include <string>

#include "http/http_types.h"

namespace corvella {

// The transport-free request: method, percent-decoded path without the query,
// every header, and the given body (the request's own, or none when only the
// head matters).
HttpRequest fromHttplib(const httplib::Request& request, std::string body);
inline HttpRequest fromHttplib(const httplib::Request& request) { return fromHttplib(request, request.body); }

// Reads a body up to one byte past `cap`, so the caller can tell it is too
// large without the rest ever being held. Nothing when httplib refused or lost it.
std::optional<std::string> readCapped(const httplib::ContentReader& reader, std::size_t cap);

// Copies an answer onto httplib's response, sent as it is (never compressed).
// Content-Length is left to httplib, which counts the body it sends.
void toHttplib(const HttpResponse& answer, httplib::Response& response);

// Whether a handler of ours answered (every answer carries a type), as opposed
// to an error httplib raised itself; error handlers fill in only the latter.
bool isAnswered(const httplib::Response& response);

// Keeps the listening port to this server alone. httplib's default also sets
// SO_REUSEPORT, which would let another program of this user listen on the same
// port and take half of the connections; address reuse alone keeps a restart
// from waiting out TIME_WAIT.
void useExclusivePort(httplib::Server& server);

}  // namespace corvella
