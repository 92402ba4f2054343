#include "clipper/clipper_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>

#include "clipper/clipper_http.h"
#include "clipper/clipper_port.h"
#include "http/httplib/guarded_server.h"
#include "http/httplib/httplib_bridge.h"

namespace corvella {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// httplib's own default: the clipper answers while the rest of the program works.
std::size_t workerCount() {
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
  errno = 0;
  if (const int bound = server_->bindLoopback(port); bound > 0) {
    port_ = bound;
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

// The status of each App's clipper, for Settings and the command line.
struct Statuses {
  std::mutex mutex;
  std::map<App*, ClipperStatus> byApp;
};

Statuses& statuses() {
  static Statuses instance;
  return instance;
}

// Stores the status, and tells the screens and standard output when it changed.
void setStatus(App& app, const ClipperStatus& status) {
  {
    std::lock_guard lock(statuses().mutex);
    auto& stored = statuses().byApp[&app];
    const bool same = stored.listening == status.listening && stored.port == status.port &&
                      stored.problem == status.problem;
    stored = status;
    if (same) return;
  }
  if (status.listening)
    std::cout << "clipper server: listening on " << kLoopback << ":" << status.port << std::endl;
  else
    report(Error{status.problem});
  app.emit("clipper-status", toJson(status));
}

// Lets a waiting retry end at once when the program stops.
struct StopSignal {
  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;

  // Waits up to `patience`; true when the program is stopping.
  bool waitFor(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, patience, [this] { return stopping; });
  }
  void raise() {
    std::lock_guard lock(mutex);
    stopping = true;
    changed.notify_all();
  }
};

}  // namespace

nlohmann::json toJson(const ClipperStatus& status) {
  return {{"listening", status.listening}, {"port", status.port}, {"problem", status.problem}};
}

ClipperStatus clipperStatus(App& app) {
  std::lock_guard lock(statuses().mutex);
  auto found = statuses().byApp.find(&app);
  if (found == statuses().byApp.end()) return {false, 0, "not started"};
  return found->second;
}

void runClipperServer(App& app, int port) {
  ClipperServer server(app);
  auto bound = server.bind(port);
  if (!bound) return report(bound.error());
  if (auto served = server.serve(); !served) report(served.error());
}

Result<int> startClipperServer(App& app, std::chrono::milliseconds retryEvery) {
  auto port = clipperPortSetting();
  if (!port) {
    setStatus(app, {false, 0, port.error().message});
    return port.error();
  }
  return startClipperServer(app, *port, retryEvery);
}

Result<int> startClipperServer(App& app, int port, std::chrono::milliseconds retryEvery) {
  auto server = std::make_shared<ClipperServer>(app);
  auto stop = std::make_shared<StopSignal>();
  auto bound = server->bind(port);
  if (bound)
    setStatus(app, {true, *bound, ""});
  else
    setStatus(app, {false, port, bound.error().message});

  // A port another program holds may come free: try again until it does.
  auto thread = std::make_shared<std::thread>([&app, server, stop, port, retryEvery,
                                               isBound = bound.ok()]() mutable {
    while (!isBound) {
      if (stop->waitFor(retryEvery)) return;
      auto again = server->bind(port);
      isBound = again.ok();
      setStatus(app, isBound ? ClipperStatus{true, *again, ""}
                             : ClipperStatus{false, port, again.error().message});
    }
    if (auto served = server->serve(); !served) setStatus(app, {false, port, served.error().message});
  });
  app.addStopper([&app, server, stop, thread] {
    stop->raise();
    server->stop();
    thread->join();
    std::lock_guard lock(statuses().mutex);
    statuses().byApp.erase(&app);
  });
  return bound;
}

}  // namespace corvella
