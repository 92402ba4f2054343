#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvella {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first value of a header, its name matched without regard to case.
std::optional<std::string_view> findHeader(const HttpHeaders& headers, std::string_view name);

// A request as any transport (the desktop shell's scheme handler, a loopback HTTP
// server) hands it over. `path` is the percent-decoded URL path without the query.
struct HttpRequest {
  std::string method;
  std::string path;
  HttpHeaders headers;
  std::string body{};  // empty for GET and HEAD

  std::optional<std::string_view> header(std::string_view name) const {
    return findHeader(headers, name);
  }
};

// Whether the request's Content-Length announces more than `cap` bytes. Such a
// request is refused from its headers alone, before the body is read.
bool declaresBodyOver(const HttpRequest& request, std::size_t cap);

// A complete answer. Transports send the headers as given: a HEAD answer carries the
// Content-Length of the body it leaves out.
struct HttpResponse {
  int status = 200;
  HttpHeaders headers;
  std::string body;

  std::optional<std::string_view> header(std::string_view name) const {
    return findHeader(headers, name);
  }
};

// A plain-text answer ("text/plain; charset=utf-8") with its Content-Length.
HttpResponse textResponse(int status, std::string body);

}  // namespace corvella
