#include "shell/desktop/main_thread.h"

#include <glib.h>

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvella::main_thread {
namespace {

std::atomic<std::thread::id> mainId{};

// Guards `closed`, `generation` and every call()'s answer; one condition serves all waiters.
std::mutex mutex;
std::condition_variable answered;
bool closed = false;
std::uint64_t generation = 0;  // one per adopt(): work queued for an earlier loop never runs

struct Queued {
  std::function<void()> work;
  std::uint64_t generation;
};

bool current(const Queued& queued) {
  std::lock_guard lock(mutex);
  return !closed && queued.generation == generation;
}

gboolean runOnce(gpointer data) {
  auto* queued = static_cast<Queued*>(data);
  if (current(*queued)) queued->work();
  delete queued;
  return G_SOURCE_REMOVE;
}

}  // namespace

void adopt() {
  mainId = std::this_thread::get_id();
  std::lock_guard lock(mutex);
  closed = false;
  ++generation;
}

bool isCurrent() {
  return mainId.load() == std::this_thread::get_id();
}

bool post(std::function<void()> work) {
  std::uint64_t postedFor;
  {
    std::lock_guard lock(mutex);
    if (closed) return false;
    postedFor = generation;
  }
  // Always queued, never run in the caller: g_main_context_invoke would run it
  // here when no loop owns the context yet.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, runOnce, new Queued{std::move(work), postedFor}, nullptr);
  g_source_attach(source, nullptr);
  g_source_unref(source);
  return true;
}

void close() {
  {
    std::lock_guard lock(mutex);
    closed = true;
  }
  answered.notify_all();
}

bool isClosed() {
  std::lock_guard lock(mutex);
  return closed;
}

namespace detail {

bool waitUntil(const std::function<bool()>& done) {
  std::unique_lock lock(mutex);
  answered.wait(lock, [&] { return closed || done(); });
  return done();
}

void answer(const std::function<void()>& record) {
  {
    std::lock_guard lock(mutex);
    record();
  }
  answered.notify_all();
}

}  // namespace detail
}  // namespace corvella::main_thread
