#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "app/app.h"
#include "clipper/clipper_routes.h"
#include "core/result.h"

namespace corvella {

class GuardedServer;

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

// Serves the clipper for the life of the process. When the address cannot be
// bound, prints "clipper server: " and the cause to standard output and
// returns; the rest of the program runs on without the clipper.
void runClipperServer(App& app, int port = kClipperPort);

// Starts the clipper on a thread of its own for the start-up hook and answers
// the bound port; the App's background-task stop ends it. When the address
// cannot be bound, reports it as runClipperServer does and fails.
Result<int> startClipperServer(App& app, int port = kClipperPort);

}  // namespace corvella
