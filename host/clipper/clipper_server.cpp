/*
 * Runs the clipper's HTTP listener on the loopback address. bind() has to succeed before serve(),
 * which holds its calling thread in httplib's accept loop until another thread calls stop(). The
 * two settle their order through stateMutex_, stopped_ and serving_. A stop is final, so a serve()
 * that comes after it returns at once.
 */
#include "clipper/clipper_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "clipper/clipper_http.h"
#include "core/log.h"
#include "http/httplib/guarded_server.h"
#include "http/httplib/httplib_bridge.h"

namespace corvella {
namespace {

// httplib's own default: the clipper answers while the rest of the program works.
std::size_t workerCount() {
  // hardware_concurrency() may answer 0, so the subtraction is guarded against wrapping round. 16
  // cores give 15 workers, 4 cores give 8.
  const unsigned cores = std::thread::hardware_concurrency();
  return std::max<std::size_t>(8, cores > 1 ? cores - 1 : 1);
}

}  // namespace

ClipperServer::ClipperServer(App& app)
    : app_(app),
      server_(std::make_unique<GuardedServer>(GuardedServerLimits{.workers = workerCount()})) {
  useExclusivePort(*server_);
  server_->set_payload_max_length(kClipperMaxBody);
  // Small answers must not wait for Nagle and delayed acknowledgements (~40 ms each).
  server_->set_tcp_nodelay(true);
  installClipperRoutes(*server_, app_, port_);
}

ClipperServer::~ClipperServer() { stop(); }

Result<int> ClipperServer::bind(int port) {
  // Cleared first, so that a failure that sets no errno is not explained by a stale one.
  errno = 0;
  if (const int bound = server_->bindLoopback(port); bound > 0) {
    port_ = bound;
    return port_;
  }
  const int cause = errno;
  return Error{"listen on " + std::string(kClipperLoopback) + ":" + std::to_string(port) + ": " +
               (cause ? std::strerror(cause) : "cannot bind")};
}

Result<void> ClipperServer::serve() {
  {
    // Under this lock either stop() came first and nothing starts, or serving_ is set before
    // stop() can look at it.
    std::lock_guard lock(stateMutex_);
    if (port_ <= 0 || stopped_) return {};
    serving_ = true;
  }
  const bool clean = server_->listen_after_bind();
  serving_ = false;
  std::lock_guard lock(stateMutex_);
  // After a stop() an unclean end of the loop is expected and is no error.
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

void reportClipper(const std::string& line) {
  logLine(LogLevel::Info, "clipper server: %s", line.c_str());
}

nlohmann::json toJson(const ClipperStatus& status) {
  return {{"listening", status.listening}, {"port", status.port}, {"problem", status.problem}};
}

void runClipperServer(App& app, int port) {
  ClipperServer server(app);
  auto bound = server.bind(port);
  if (!bound) return reportClipper(bound.error().message);
  if (auto served = server.serve(); !served) reportClipper(served.error().message);
}

}  // namespace corvella
