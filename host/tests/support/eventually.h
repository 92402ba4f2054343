#pragma once

#include <chrono>
#include <thread>

namespace corvella::testing {

// Waits for a condition that other threads bring about (a server that starts,
// a background pass that ends): checks it every few milliseconds and answers
// whether it held within `patience`. Generous, so that a busy machine passes;
// a test that passes never waits it out.
template <typename Condition>
bool eventually(Condition&& condition, std::chrono::milliseconds patience = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace corvella::testing
