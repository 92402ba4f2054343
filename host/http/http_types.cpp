/*
 * Looks headers up in list order and builds plain-text answers.
 */
#include "http/http_types.h"

#include "core/text.h"

namespace corvella {

// The returned view points into headers, so it lasts only while they stay unchanged.
std::optional<std::string_view> findHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers)
    if (equalsIgnoringAsciiCase(key, name)) return std::string_view(value);
  return std::nullopt;
}

HttpResponse textResponse(int status, std::string body) {
  HttpResponse r;
  r.status = status;
  // The size must be taken before body is moved away below.
  r.headers = {{"Content-Type", "text/plain; charset=utf-8"},
               {"Content-Length", std::to_string(body.size())}};
  r.body = std::move(body);
  return r;
}

}  // namespace corvella
