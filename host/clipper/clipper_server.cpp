#include "clipper/clipper_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <thread>

#include "clipper/clipper_http.h"
#include "http/httplib/httplib_bridge.h"

namespace corvella {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

}  // namespace

ClipperServer::ClipperServer(App& app) : app_(app), server_(std::make_unique<httplib::Server>()) {
  useExclusivePort(*server_);
  server_->set_payload_max_length(kClipperMaxBody);
  // Small answers must not wait for Nagle and delayed acknowledgements (~40 ms each).
  server_->set_tcp_nodelay(true);
  // One request per connection: a refused request's body is never read, and
  // a connection kept open would take those bytes for a next request.
  server_->set_keep_alive_max_count(1);
  installClipperRoutes(*server_, app_, port_);
}

ClipperServer::~ClipperServer() { stop(); }

Result<int> ClipperServer::bind(int port) {
  errno = 0;
  if (port == 0) {
    port_ = server_->bind_to_any_port(kLoopback);
    if (port_ > 0) return port_;
  } else if (server_->bind_to_port(kLoopback, port)) {
    port_ = port;
    return port_;
  }
  const int cause = errno;
  return Error{"listen on " + std::string(kLoopback) + ":" + std::to_string(port) + ": " +
               (cause ? std::strerror(cause) : "cannot bind")};
}

Result<void> ClipperServer::serve() {
  {
    std::lock_guard lock(stateMutex_);
    if (port_ <= 0 || stopped_) return {};
    serving_ = true;
  }
  const bool clean = server_->listen_after_bind();
  serving_ = false;
  std::lock_guard lock(stateMutex_);
  if (!clean && !stopped_) return Error{"serve on port " + std::to_string(port_) + ": accept failed"};
  return {};
}

void ClipperServer::stop() {
  {
    std::lock_guard lock(stateMutex_);
    stopped_ = true;
  }
  // httplib ignores a stop that comes before its accept loop has started.
  while (serving_ && !server_->is_running()) std::this_thread::yield();
  server_->stop();
}

namespace {

void report(const Error& error) { std::cout << "clipper server: " << error.message << std::endl; }

}  // namespace

void runClipperServer(App& app, int port) {
  ClipperServer server(app);
  auto bound = server.bind(port);
  if (!bound) return report(bound.error());
  if (auto served = server.serve(); !served) report(served.error());
}

Result<int> startClipperServer(App& app, int port) {
  auto server = std::make_shared<ClipperServer>(app);
  auto bound = server->bind(port);
  if (!bound) {
    report(bound.error());
    return bound.error();
  }
  auto thread = std::make_shared<std::thread>([server] {
    if (auto served = server->serve(); !served) report(served.error());
  });
  app.addStopper([server, thread] {
    server->stop();
    thread->join();
  });
  return bound;
}

}  // namespace corvella
