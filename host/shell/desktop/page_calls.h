#pragma once

#include <chrono>

namespace corvella {

// The page's bound calls as they come and go, so that a quit can let the page
// store what it still holds first: hidden, the page saves its open note, and
// the quit waits until its calls have been answered and no more come.
// Main thread only.
class PageCalls {
 public:
  using Clock = std::chrono::steady_clock;

  void started(Clock::time_point now = Clock::now());
  void answered();
  // Counts as a call's coming, so a wait begun now gives the page its full quiet spell.
  void expectCalls(Clock::time_point now = Clock::now());

  // No call is running and none came during the last `quiet`.
  bool settled(Clock::duration quiet, Clock::time_point now = Clock::now()) const;

 private:
  int running_ = 0;
  Clock::time_point last_{};
};

}  // namespace corvella
