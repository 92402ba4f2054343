#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "clipper/clipper_routes.h"
#include "core/result.h"

namespace corvella {

class GuardedServer;

// The only address the clipper listens on.
inline constexpr const char* kClipperLoopback = "127.0.0.1";

// The clipper's HTTP server on 127.0.0.1: a thin adapter that reads each
// request (bodies capped at kClipperMaxBody) and hands it to
// handleClipperRequest. Requests are served on a pool of threads, each
// concurrently with the rest of the program; a client that sends its request
// slowly holds none of them.
class ClipperServer {
 public:
  explicit ClipperServer(App& app);
  ~ClipperServer();
  ClipperServer(const ClipperServer&) = delete;
  ClipperServer& operator=(const ClipperServer&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port) and answers the bound port.
  // No other listener may share the port.
  Result<int> bind(int port);
  // Serves until stop(); returns at once when not bound.
  Result<void> serve();
  // Ends serve(); safe to call from any thread, also before serve() has begun.
  void stop();

 private:
  App& app_;
  std::unique_ptr<GuardedServer> server_;
  int port_ = 0;
  std::mutex stateMutex_;  // orders serve() against stop()
  std::atomic<bool> serving_{false};
  bool stopped_ = false;
};

// Prints "clipper server: " and `line` to standard output, where tests and
// scripts read the clipper's address.
void reportClipper(const std::string& line);

// Serves the clipper for the life of the process. When the address cannot be
// bound, prints "clipper server: " and the cause to standard output and
// returns; the rest of the program runs on without the clipper.
void runClipperServer(App& app, int port = kClipperPort);

// Whether the clipper answers, on which port, and if not, why not.
struct ClipperStatus {
  bool listening = false;
  int port = 0;
  std::string problem;
};
nlohmann::json toJson(const ClipperStatus& status);

// How long a clipper whose port was taken waits before it tries again.
inline constexpr std::chrono::seconds kClipperRetryEvery{30};

// Starts the clipper on a thread of its own for the start-up hook, on the
// port CORVELLA_CLIPPER_PORT names (else kClipperPort), and answers the bound
// port. When the address cannot be bound it reports why on standard output
// ("clipper server: listen on ...") and fails, and the thread tries again
// every `retryEvery` until it binds or the App's background-task stop ends it.
// Every change of the status is sent as the host event "clipper-status". The
// clipper is held by app.services(): a second call answers the running one's
// port (or its problem), and once shut-down has begun nothing starts.
Result<int> startClipperServer(App& app, std::chrono::milliseconds retryEvery = kClipperRetryEvery);
// The same on a given port (0 takes a free one).
Result<int> startClipperServer(App& app, int port,
                               std::chrono::milliseconds retryEvery = kClipperRetryEvery);

// The status of the clipper startClipperServer began for this App; not
// listening with the problem "not started" before that.
ClipperStatus clipperStatus(App& app);

}  // namespace corvella
