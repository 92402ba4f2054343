#include "http/httplib_bridge.h"

#include <strings.h>
#include <sys/socket.h>

#include <memory>
#include <string>

namespace corvella {

HttpRequest fromHttplib(const httplib::Request& request, std::string body) {
  HttpRequest out{request.method, request.path, {}, std::move(body)};
  for (const auto& [name, value] : request.headers) out.headers.emplace_back(name, value);
  return out;
}

void toHttplib(const HttpResponse& answer, httplib::Response& response) {
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) {
    if (::strcasecmp(name.c_str(), "Content-Length") == 0) continue;
    if (::strcasecmp(name.c_str(), "Content-Type") == 0) continue;
    response.set_header(name, value);
  }
  std::string type(answer.header("Content-Type").value_or(""));
  // Errors keep a plain body: the servers' error handlers read it to tell an
  // answer of ours from an error httplib raised itself. Errors are short texts.
  if (answer.body.empty() || answer.status >= 400 || type.empty()) {
    if (type.empty()) response.body = answer.body;
    else response.set_content(answer.body, type);
    return;
  }
  // A sized content provider is the one path httplib never compresses. Over
  // loopback compression only costs time: its Brotli runs at the highest
  // quality for every answer, half a second for the UI's script alone.
  auto body = std::make_shared<const std::string>(answer.body);
  response.set_content_provider(body->size(), type, [body](size_t offset, size_t length, httplib::DataSink& sink) {
    return sink.write(body->data() + offset, length);
  });
}

void useExclusivePort(httplib::Server& server) {
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
}

}  // namespace corvella
