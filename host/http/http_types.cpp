#include "http/http_types.h"

#include <charconv>
#include <cstdint>

#include "core/text.h"

namespace corvella {

// The returned view points into headers, so it lasts only while they stay unchanged.
std::optional<std::string_view> findHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers)
    if (equalsIgnoringAsciiCase(key, name)) return std::string_view(value);
  return std::nullopt;
}

bool declaresBodyOver(const HttpRequest& request, std::size_t cap) {
  auto length = request.header("Content-Length");
  if (!length) return false;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), value);
  // A length too long to count is over any cap; one that is not a number is httplib's to refuse.
  if (error == std::errc::result_out_of_range) return true;
  return error == std::errc{} && end == length->data() + length->size() && value > cap;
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
