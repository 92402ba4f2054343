#include "http/httplib_bridge.h"

#include <strings.h>
#include <sys/socket.h>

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
  if (auto type = answer.header("Content-Type"))
    response.set_content(answer.body, std::string(*type));
  else
    response.body = answer.body;
}

void useExclusivePort(httplib::Server& server) {
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
}

}  // namespace corvella
