/*
 * Decides whether the lock still holds for this run and makes wrong passwords slow to answer. The
 * count of failures lives in App, so it carries over from one call to the next.
 */
#include "applock/lock_gate.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "applock/app_lock.h"

namespace corvella {

bool appLockHolds(App& app) {
  if (app.lockOpened) return false;
  if (HasAppLock()) return true;
  app.lockOpened = true;
  return false;
}

std::chrono::milliseconds lockBackoff(int failures) {
  if (failures <= 0) return std::chrono::milliseconds(0);
  constexpr std::chrono::milliseconds kFirst{500}, kMost{30'000};
  // Three failures give 500 ms * 4 = 2 s; seven give 32 s, cut to 30 s. The cap of 16 keeps the
  // shift within int however high the count climbs.
  const int doublings = std::min(failures - 1, 16);
  return std::min(kFirst * (1 << doublings), kMost);
}

bool checkLockPassword(App& app, std::string_view password, const LockPause& pause) {
  // Guesses sent side by side still wait for each other.
  static std::mutex oneAtATime;
  std::lock_guard lock(oneAtATime);
  if (CheckAppLockPassword(password)) {
    app.lockFailures = 0;
    return true;
  }
  const auto wait = lockBackoff(++app.lockFailures);
  if (pause)
    pause(wait);
  else
    std::this_thread::sleep_for(wait);
  return false;
}

}  // namespace corvella
