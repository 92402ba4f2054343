/*
 * Keeps one clipper per App and runs it on a background thread. startClipperServer registers a
 * ClipperService with app.services() and calls start(), which makes the first bind on the caller's
 * thread and leaves retries and serving to thread_. Outcomes pass through setStatus(), which
 * stores them for status() and port() and announces changes.
 */
#include "clipper/clipper_service.h"

#include "clipper/clipper_port.h"

namespace corvella {

// The thread may be waiting to retry or serving, so both are ended before the join: the
// notification wakes the wait, and the server's stop() ends serve() or keeps it from beginning. A
// service that only recorded a failure has neither server nor thread.
ClipperService::~ClipperService() {
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopRaised_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

Result<int> ClipperService::start(int port, std::chrono::milliseconds retryEvery) {
  server_ = std::make_unique<ClipperServer>(app_);
  auto bound = server_->bind(port);
  setStatus(bound ? ClipperStatus{true, *bound, ""}
                  : ClipperStatus{false, port, bound.error().message});
  // A port another program holds may come free: try again until it does.
  thread_ = std::thread([this, port, retryEvery, isBound = bound.ok()]() mutable {
    while (!isBound) {
      if (stoppingWithin(retryEvery)) return;
      auto again = server_->bind(port);
      isBound = again.ok();
      setStatus(isBound ? ClipperStatus{true, *again, ""}
                        : ClipperStatus{false, port, again.error().message});
    }
    if (auto served = server_->serve(); !served) setStatus({false, port, served.error().message});
  });
  return bound;
}

void ClipperService::fail(const std::string& problem) {
  setStatus({false, 0, problem});
}

ClipperStatus ClipperService::status() const {
  std::lock_guard lock(statusMutex_);
  return status_;
}

Result<int> ClipperService::port() const {
  const ClipperStatus now = status();
  if (!now.listening) return Error{now.problem};
  return now.port;
}

void ClipperService::setStatus(const ClipperStatus& status) {
  {
    std::lock_guard lock(statusMutex_);
    // A retry that fails with the same message changes nothing, so a port that stays taken is
    // reported once and not at every attempt.
    const bool same = status_.listening == status.listening && status_.port == status.port &&
                      status_.problem == status.problem;
    status_ = status;
    if (same) return;
  }
  if (status.listening)
    reportClipper("listening on " + std::string(kClipperLoopback) + ":" +
                  std::to_string(status.port));
  else
    reportClipper(status.problem);
  // Sent with statusMutex_ released, so a receiver that asks for status() does not deadlock.
  app_.emit("clipper-status", toJson(status));
}

bool ClipperService::stoppingWithin(std::chrono::milliseconds patience) {
  std::unique_lock lock(stopMutex_);
  // The predicate is tested before sleeping and after each wake-up, so a stop raised earlier
  // returns at once and a spurious wake-up does not cut the wait short.
  return stopRaised_.wait_for(lock, patience, [this] { return stopping_; });
}

Result<int> startClipperServer(App& app, std::chrono::milliseconds retryEvery) {
  auto port = clipperPortSetting();
  if (port) return startClipperServer(app, *port, retryEvery);
  auto made = std::make_shared<ClipperService>(app);
  // A clipper registered earlier keeps its own status; only a newly held one records the bad
  // setting.
  if (auto held = app.services().add(made); held == made) made->fail(port.error().message);
  return port.error();
}

Result<int> startClipperServer(App& app, int port, std::chrono::milliseconds retryEvery) {
  if (auto running = app.services().find<ClipperService>()) return running->port();
  auto made = std::make_shared<ClipperService>(app);
  auto held = app.services().add(made);
  if (!held) return Error{"start clipper: the program is quitting"};
  // Two callers can both get past the find() above. The one whose service was not kept drops it
  // unstarted and answers for the one that was.
  if (held != made) return held->port();
  // Should shut-down let go of it meanwhile, `made` stops as this returns.
  return made->start(port, retryEvery);
}

ClipperStatus clipperStatus(App& app) {
  if (auto running = app.services().find<ClipperService>()) return running->status();
  return {false, 0, "not started"};
}

}  // namespace corvella
