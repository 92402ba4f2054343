#include "core/worker_pool.h"

#include <exception>

#include "core/log.h"

namespace corvella {

bool WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
    // Another thread only when every one there is already has work.
    if (jobs_.size() > idle_ && threads_.size() < size_) threads_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
  return true;
}

void WorkerPool::stop() {
  std::vector<std::thread> threads;
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  for (auto& thread : threads) thread.join();
  // The dropped jobs are destroyed here, outside the lock: their captures may
  // hold resources whose release takes locks of their own.
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (const std::exception& e) {
      logLine(LogLevel::Error, "worker: job failed: %s", e.what());
    } catch (...) {
      logLine(LogLevel::Error, "worker: job failed");
    }
  }
}

}  // namespace corvella
