#include "sync/pass_pacing.h"

namespace corvella {

std::chrono::milliseconds PassPacing::delayFor(TimePoint now) const {
  std::lock_guard lock(mutex_);
  // A clock set back counts as recent: the write then waits one quiet interval, no more.
  if (!lastPass_ || now - *lastPass_ >= quiet_) return std::chrono::milliseconds(0);
  return quiet_;
}

void PassPacing::passed(TimePoint now) {
  std::lock_guard lock(mutex_);
  lastPass_ = now;
}

}  // namespace corvella
