#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "app/notifier.h"
#include "app/shell.h"

namespace corvella::testing {

// A shell that keeps a plausible window state and records every call in order.
class FakeShell : public Shell {
 public:
  struct Event {
    std::string name;
    nlohmann::json payload;
  };

  void show() override { record("show"), visible = true; }
  void hide() override { record("hide"), visible = false; }
  void unminimise() override { record("unminimise"), minimised = false; }
  void maximise() override { record("maximise"), maximised = true; }
  bool isMaximised() override { return maximised; }
  bool isMinimised() override { return minimised; }
  Size size() override { return windowSize; }
  void setSize(Size s) override { record("setSize " + std::to_string(s.width) + "x" + std::to_string(s.height)), windowSize = s; }
  Point position() override { return place; }
  void setPosition(Point p) override { record("setPosition " + std::to_string(p.x) + "," + std::to_string(p.y)), place = p; }
  void centre() override { record("centre"); }
  void setAlwaysOnTop(bool on) override { record(on ? "alwaysOnTop on" : "alwaysOnTop off"); }
  void setFullScreen(bool on) override { record(on ? "fullScreen on" : "fullScreen off"), fullScreen = on; }
  bool isFullScreen() override { return fullScreen; }
  std::string saveFileDialog(const DialogOptions&) override { return record("saveFileDialog"), dialogAnswer; }
  std::string openFileDialog(const DialogOptions&) override { return record("openFileDialog"), dialogAnswer; }
  std::string folderDialog(const DialogOptions&) override { return record("folderDialog"), dialogAnswer; }
  Result<std::string> clipboardText() override { return clipboard; }
  Result<std::string> clipboardImage() override { return clipboardPng; }
  void openURL(const std::string& url) override { record("openURL " + url); }
  void emit(const std::string& event, const nlohmann::json& payload) override {
    std::lock_guard lock(mutex_);
    events.push_back({event, payload});
  }
  void quit() override { record("quit"); }

  // Empties the log as it returns it, so the next call yields just what was recorded in between.
  std::vector<std::string> takeCalls() {
    std::lock_guard lock(mutex_);
    return std::exchange(calls, {});
  }

  // How many events of that name arrived; safe while other threads emit.
  std::size_t eventCount(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Counted under the lock because a push_back in emit() may move the elements.
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; }));
  }

  // The payloads of the events of that name, oldest first; safe while other threads emit.
  std::vector<nlohmann::json> payloadsOf(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::json> payloads;
    for (const Event& e : events)
      if (e.name == name) payloads.push_back(e.payload);
    return payloads;
  }

  bool visible = false, minimised = false, maximised = false, fullScreen = false;
  Size windowSize{1280, 800};
  Point place{0, 0};
  std::string dialogAnswer;
  std::string clipboard = "clip";
  Result<std::string> clipboardPng = std::string();
  std::vector<std::string> calls;
  std::vector<Event> events;

 private:
  void record(std::string call) {
    std::lock_guard lock(mutex_);
    calls.push_back(std::move(call));
  }
  std::mutex mutex_;
};

class FakeNotifier : public Notifier {
 public:
  void notify(const Toast& toast) override { toasts.push_back(toast); }
  std::vector<Toast> toasts;
};

}  // namespace corvella::testing
