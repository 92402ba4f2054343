#pragma once

#include <httplib.h>

#include "attachments/http_types.h"

namespace corvella {

// The transport-free request: method, percent-decoded path without the query,
// every header, and the body unless only the head is wanted.
HttpRequest fromHttplib(const httplib::Request& request, bool withBody = true);

// Copies an answer onto httplib's response. Content-Length is left to httplib,
// which counts the body it sends (and may compress it).
void toHttplib(const HttpResponse& answer, httplib::Response& response);

}  // namespace corvella
