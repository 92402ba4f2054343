/*
 * Clicks are queued by post and run by a single worker thread, which holds the lock only while it
 * takes one out.
 */
#include "tray/click_loop.h"

namespace corvella {

ClickLoop::ClickLoop(TrayActions& actions) : actions_(actions), thread_([this] { loop(); }) {}

ClickLoop::~ClickLoop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ClickLoop::post(TrayCommand command, bool checked, Done done) {
  {
    std::lock_guard lock(mutex_);
    clicks_.push_back({command, checked, std::move(done)});
  }
  wake_.notify_one();
}

void ClickLoop::loop() {
  for (;;) {
    Click click;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !clicks_.empty(); });
      // Stopping alone does not end the loop: clicks still queued are run first, unless one of
      // them is Quit.
      if (clicks_.empty()) return;
      click = std::move(clicks_.front());
      clicks_.pop_front();
    }
    const bool checked = actions_.run(click.command, click.checked);
    if (click.done) click.done(checked);
    if (actions_.quitting()) return;
  }
}

}  // namespace corvella
