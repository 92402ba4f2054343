#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "tray/tray_actions.h"

namespace corvella {

// Acts on tray clicks one at a time, in the order they were taken, on a thread
// of its own: a dialog that an item opens holds later clicks back, never the
// window. Quit ends the loop.
class ClickLoop {
 public:
  // Told the check item's new mark after a toggle.
  using Done = std::function<void(bool checked)>;

  explicit ClickLoop(TrayActions& actions);
  ~ClickLoop();
  ClickLoop(const ClickLoop&) = delete;
  ClickLoop& operator=(const ClickLoop&) = delete;

  void post(TrayCommand command, bool checked = false, Done done = {});

 private:
  struct Click {
    TrayCommand command;
    bool checked;
    Done done;
  };
  void loop();

  TrayActions& actions_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Click> clicks_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace corvella
