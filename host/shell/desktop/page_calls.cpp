/*
 * Counts running calls and stamps each start; answers leave the stamp alone, so quiet is measured
 * from the latest start or expectCalls.
 */
#include "shell/desktop/page_calls.h"

namespace corvella {

void PageCalls::started(Clock::time_point now) {
  ++running_;
  last_ = now;
}

void PageCalls::answered() {
  if (running_ > 0) --running_;
}

void PageCalls::expectCalls(Clock::time_point now) { last_ = now; }

bool PageCalls::settled(Clock::duration quiet, Clock::time_point now) const {
  return running_ == 0 && now - last_ >= quiet;
}

}  // namespace corvella
