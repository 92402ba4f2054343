#pragma once

#include <functional>
#include <future>
#include <type_traits>

namespace corvella::main_thread {

// Records the calling thread as the one that runs the GTK main loop.
void adopt();
bool isCurrent();

// Queues `work` on the main loop and returns at once.
void post(std::function<void()> work);

// Runs `work` on the main thread and waits for its answer; on the main thread
// it runs at once.
template <typename F>
auto call(F work) -> std::invoke_result_t<F> {
  using T = std::invoke_result_t<F>;
  if (isCurrent()) return work();
  std::packaged_task<T()> task(std::move(work));
  auto answer = task.get_future();
  post([&task] { task(); });
  return answer.get();
}

}  // namespace corvella::main_thread
