#pragma once

#include <chrono>
#include <mutex>
#include <optional>

#include "core/clock.h"

namespace corvella {

// When the pass that sends a local write should run. A lone write goes at
// once; writes that follow a pass within the quiet interval wait until the
// burst has been quiet that long, and then go together in one pass.
class WritePacing {
 public:
  explicit WritePacing(std::chrono::milliseconds quiet) : quiet_(quiet) {}

  // The wait before sending a write made at `now`.
  std::chrono::milliseconds delayFor(TimePoint now) const;
  // A pass has sent what was waiting at `now`.
  void sent(TimePoint now);

 private:
  const std::chrono::milliseconds quiet_;
  mutable std::mutex mutex_;
  std::optional<TimePoint> lastSent_;
};

}  // namespace corvella
