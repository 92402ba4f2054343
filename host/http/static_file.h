#pragma once

#include <filesystem>

#include "http/http_types.h"

namespace corvella {

// Answers a GET or HEAD for one file the way a static file server does: 200 with
// the bytes, a single byte range (206, or 416 when it misses the file), the date
// conditions (304, 412) and If-Range, and 404 when there is no such regular file.
// Only GET reads the file's bytes; a HEAD answer has the same headers and no body.
HttpResponse serveFile(const std::filesystem::path& file, const HttpRequest& request);

}  // namespace corvella
