#include "sync/write_pacing.h"

namespace corvella {

std::chrono::milliseconds WritePacing::delayFor(TimePoint now) const {
  std::lock_guard lock(mutex_);
  // A clock set back counts as recent: the write then waits one quiet interval, no more.
  if (!lastSent_ || now - *lastSent_ >= quiet_) return std::chrono::milliseconds(0);
  return quiet_;
}

void WritePacing::sent(TimePoint now) {
  std::lock_guard lock(mutex_);
  lastSent_ = now;
}

}  // namespace corvella
