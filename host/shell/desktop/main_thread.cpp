#include "shell/gtk/main_thread.h"

#include <glib.h>

#include <atomic>
#include <thread>

namespace corvella::main_thread {
namespace {

std::atomic<std::thread::id> mainId{};

gboolean runOnce(gpointer data) {
  auto* work = static_cast<std::function<void()>*>(data);
  (*work)();
  delete work;
  return G_SOURCE_REMOVE;
}

}  // namespace

void adopt() {
  mainId = std::this_thread::get_id();
}

bool isCurrent() {
  return mainId.load() == std::this_thread::get_id();
}

void post(std::function<void()> work) {
  // Always queued, never run in the caller: g_main_context_invoke would run it
  // here when no loop owns the context yet.
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, runOnce, new std::function<void()>(std::move(work)), nullptr);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

}  // namespace corvella::main_thread
