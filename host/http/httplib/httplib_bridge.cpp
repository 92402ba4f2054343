#include "http/httplib/httplib_bridge.h"

#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <string>

namespace corvella {

HttpRequest fromHttplib(const httplib::Request& request, std::string body) {
  HttpRequest out{request.method, request.path, {}, std::move(body)};
  for (const auto& [name, value] : request.headers) out.headers.emplace_back(name, value);
  return out;
}

std::optional<std::string> readCapped(const httplib::ContentReader& reader, std::size_t cap) {
  std::string body;
  const bool complete = reader([&](const char* data, size_t length) {
    const size_t room = cap + 1 - body.size();
    body.append(data, std::min(length, room));
    return body.size() <= cap;
  });
  if (!complete && body.size() <= cap) return std::nullopt;
  return body;
}

void toHttplib(const HttpResponse& answer, httplib::Response& response) {
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) {
    if (::strcasecmp(name.c_str(), "Content-Length") == 0) continue;
    if (::strcasecmp(name.c_str(), "Content-Type") == 0) continue;
    response.set_header(name, value);
  }
  std::string type(answer.header("Content-Type").value_or(""));
  if (answer.body.empty() || type.empty()) {
    response.body = answer.body;
    if (!type.empty()) response.set_header("Content-Type", type);
    return;
  }
  // A sized content provider is the one path httplib never compresses. Over
  // loopback compression only costs time: its Brotli runs at the highest
  // quality for every answer, half a second for the UI's script alone.
  auto body = std::make_shared<const std::string>(answer.body);
  // httplib cuts a requested range itself and may ask past the end for one
  // the body cannot satisfy; that ends the answer instead of reading beyond it.
  response.set_content_provider(body->size(), type, [body](size_t offset, size_t length, httplib::DataSink& sink) {
    if (offset >= body->size()) return false;
    return sink.write(body->data() + offset, std::min(length, body->size() - offset));
  });
}

bool isAnswered(const httplib::Response& response) { return response.has_header("Content-Type"); }

void useExclusivePort(httplib::Server& server) {
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
}

}  // namespace corvella
