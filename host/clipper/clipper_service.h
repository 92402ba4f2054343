#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "clipper/clipper_server.h"

namespace corvella {

// The clipper as the program runs it: a ClipperServer on a thread of its own
// that tries a taken port again until it comes free, and the status Settings
// shows. app.services() holds it; when the last holder lets go, the server
// stops and its thread is waited for.
class ClipperService {
 public:
  explicit ClipperService(App& app) : app_(app) {}
  ~ClipperService();
  ClipperService(const ClipperService&) = delete;
  ClipperService& operator=(const ClipperService&) = delete;

  // Binds 127.0.0.1:port and serves on a thread of its own; a taken port is
  // tried again every `retryEvery`. Answers the first bind. Called once.
  Result<int> start(int port, std::chrono::milliseconds retryEvery);
  // Records what keeps the clipper from starting at all (a bad port setting).
  void fail(const std::string& problem);

  ClipperStatus status() const;
  // The port it listens on, or why it does not.
  Result<int> port() const;

 private:
  // Stores the status, and tells the screens and standard output when it changed.
  void setStatus(const ClipperStatus& status);
  // Waits up to `patience`; true once the service is stopping.
  bool stoppingWithin(std::chrono::milliseconds patience);

  App& app_;
  std::unique_ptr<ClipperServer> server_;
  std::thread thread_;

  std::mutex stopMutex_;
  std::condition_variable stopRaised_;
  bool stopping_ = false;

  mutable std::mutex statusMutex_;
  ClipperStatus status_{false, 0, "not started"};
};

}  // namespace corvella
