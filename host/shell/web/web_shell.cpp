/*
 * Stands in for a window by remembering its state: setters store flags, size and place under one
 * mutex and getters read them back under it. Events bypass that state and go straight to the hub,
 * while quitting runs the handler installed last.
 */
#include "shell/web/web_shell.h"

#include <utility>

namespace corvella {

WebShell::WebShell(const AppSettings& settings, std::string dialogPath)
    : size_{settings.window_width, settings.window_height},
      position_{settings.window_x, settings.window_y},
      dialogPath_(std::move(dialogPath)) {}

void WebShell::show() {
  std::lock_guard lock(mutex_);
  visible_ = true;
}

void WebShell::hide() {
  std::lock_guard lock(mutex_);
  visible_ = false;
}

void WebShell::unminimise() {
  std::lock_guard lock(mutex_);
  minimised_ = false;
}

void WebShell::maximise() {
  std::lock_guard lock(mutex_);
  maximised_ = true;
  // Keeps isMinimised and isMaximised from both answering true.
  minimised_ = false;
}

bool WebShell::isMaximised() {
  std::lock_guard lock(mutex_);
  return maximised_;
}

bool WebShell::isMinimised() {
  std::lock_guard lock(mutex_);
  return minimised_;
}

Size WebShell::size() {
  std::lock_guard lock(mutex_);
  return size_;
}

void WebShell::setSize(Size size) {
  std::lock_guard lock(mutex_);
  size_ = size;
}

Point WebShell::position() {
  std::lock_guard lock(mutex_);
  return position_;
}

void WebShell::setPosition(Point position) {
  std::lock_guard lock(mutex_);
  position_ = position;
}

void WebShell::setAlwaysOnTop(bool on) {
  std::lock_guard lock(mutex_);
  alwaysOnTop_ = on;
}

void WebShell::setFullScreen(bool on) {
  std::lock_guard lock(mutex_);
  fullScreen_ = on;
}

// Answers an error, whereas clipboardImage succeeds with an empty string, so callers meet two
// different forms of "nothing there".
Result<std::string> WebShell::clipboardText() { return Error{"no clipboard in the browser host"}; }
// The page's own paste event carries images in a browser; the host has none to add.
Result<std::string> WebShell::clipboardImage() { return std::string(); }

void WebShell::emit(const std::string& event, const nlohmann::json& payload) {
  events_.publish(event, payload);
}

void WebShell::quit() {
  // The handler is copied under the lock and called after it is released: mutex_ is not recursive,
  // so a handler that called back into this shell would otherwise deadlock. The copy also stays
  // valid if setQuitHandler replaces the original meanwhile.
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    handler = quitHandler_;
  }
  // Without a handler, quitting does nothing.
  if (handler) handler();
}

void WebShell::setQuitHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  quitHandler_ = std::move(handler);
}

bool WebShell::isVisible() {
  std::lock_guard lock(mutex_);
  return visible_;
}

bool WebShell::isFullScreen() {
  std::lock_guard lock(mutex_);
  return fullScreen_;
}

bool WebShell::isAlwaysOnTop() {
  std::lock_guard lock(mutex_);
  return alwaysOnTop_;
}

}  // namespace corvella
