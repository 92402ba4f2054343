#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvella {

// A few threads that run short jobs in the order they were queued: the bound
// operations the window calls, file reads for the web view, one-off tasks.
// The threads start with the first job. stop() lets the running jobs finish,
// drops the queued ones and joins, so nothing runs after it returns.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads = kDefaultThreads) : size_(threads ? threads : 1) {}
  ~WorkerPool() { stop(); }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `job`; false, with the job dropped, once stop() has begun. A job
  // that throws is reported on standard error and the thread goes on.
  bool submit(std::function<void()> job);
  // Safe from any thread but the pool's own; a second call does nothing.
  void stop();

  static constexpr std::size_t kDefaultThreads = 4;

 private:
  void work();

  const std::size_t size_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;  // threads waiting for a job
  bool stopping_ = false;
};

}  // namespace corvella
