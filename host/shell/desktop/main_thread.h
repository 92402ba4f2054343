#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Debug builds stop where code that only the GTK main thread may run (every
// WebKit, JavaScriptCore and GTK call) runs on another thread.
#define CV_ASSERT_MAIN_THREAD() assert(::corvella::main_thread::isCurrent())

namespace corvella::main_thread {

// Records the calling thread as the one that runs the GTK main loop, and opens
// the loop to work from other threads. Work queued before this call never runs.
void adopt();
bool isCurrent();

// Queues `work` on the main loop and returns at once. Once the loop has
// closed, the work is dropped and the answer is false.
bool post(std::function<void()> work);

// Closes the loop to work from other threads: posts from then on are dropped,
// work already queued never runs, and every caller waiting in call() gets its
// fallback at once. Main thread only; the quit sequence calls it before it
// waits for the background threads, which may be waiting on this loop.
void close();
bool isClosed();

namespace detail {
// Waits until `answered()` holds (true) or the loop closes (false).
bool waitUntil(const std::function<bool()>& answered);
// Runs `record` under the lock waitUntil checks its condition with, then wakes the waiters.
void answer(const std::function<void()>& record);
}  // namespace detail

// Runs `work` on the main thread and waits for its answer; on the main thread
// it runs at once. Once the loop has closed, or when it closes during the
// wait, answers `fallback` without waiting. `work` must own what it uses: it
// may still run after a caller that gave up has returned.
template <typename F, typename R = std::invoke_result_t<F>>
  requires(!std::is_void_v<R>)
R call(F work, R fallback) {
  if (isClosed()) return fallback;
  if (isCurrent()) return work();
  auto result = std::make_shared<std::optional<R>>();
  const bool queued = post([result, work = std::move(work)]() mutable {
    R value = work();
    detail::answer([&] { *result = std::move(value); });
  });
  if (!queued || !detail::waitUntil([&] { return result->has_value(); })) return fallback;
  return std::move(**result);
}

template <typename F>
  requires std::is_void_v<std::invoke_result_t<F>>
void call(F work) {
  (void)call(
      [work = std::move(work)]() mutable {
        work();
        return true;
      },
      false);
}

}  // namespace corvella::main_thread
