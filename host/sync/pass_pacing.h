#pragma once

#include <chrono>
#include <mutex>
#include <optional>

#include "core/clock.h"

namespace corvella {

// When the pass that follows an event (a local write, another machine's
// file arriving) should run. A lone event gets its pass at once; events that
// follow a pass within the quiet interval wait until their burst has been
// quiet that long, and then share one pass.
class PassPacing {
 public:
  explicit PassPacing(std::chrono::milliseconds quiet) : quiet_(quiet) {}

  // The wait before the pass for an event at `now`.
  std::chrono::milliseconds delayFor(TimePoint now) const;
  // A pass began at `now`: it takes everything that happened before it.
  void passed(TimePoint now);

 private:
  const std::chrono::milliseconds quiet_;
  mutable std::mutex mutex_;
  std::optional<TimePoint> lastPass_;
};

}  // namespace corvella
