/*
 * Carries each window operation to the GTK main thread as a lambda. main_thread::call runs it at
 * once when already there, and otherwise queues it and blocks until it has answered; emit alone
 * uses post. Once the loop has closed, call skips the window and returns the fallback given as its
 * second argument, so those fallbacks decide what callers see during a quit.
 */
#include "shell/desktop/main_thread_shell.h"

#include "shell/desktop/main_thread.h"

namespace corvella {

// Every lambda owns its arguments: after the loop closes, a caller may return
// before the work it queued has been dropped.

void MainThreadShell::show() {
  // The lambda holds the window and not `this`, so work that outlives its caller's wait needs only
  // the window alive.
  main_thread::call([&w = window_] { w.show(); });
}
void MainThreadShell::hide() {
  main_thread::call([&w = window_] { w.hide(); });
}
void MainThreadShell::unminimise() {
  main_thread::call([&w = window_] { w.unminimise(); });
}
void MainThreadShell::maximise() {
  main_thread::call([&w = window_] { w.maximise(); });
}
bool MainThreadShell::isMaximised() {
  return main_thread::call([&w = window_] { return w.isMaximised(); }, false);
}
bool MainThreadShell::isMinimised() {
  return main_thread::call([&w = window_] { return w.isMinimised(); }, false);
}
Size MainThreadShell::size() {
  return main_thread::call([&w = window_] { return w.size(); }, Size{});
}
void MainThreadShell::setSize(Size size) {
  main_thread::call([&w = window_, size] { w.setSize(size); });
}
Point MainThreadShell::position() {
  return main_thread::call([&w = window_] { return w.position(); }, Point{});
}
void MainThreadShell::setPosition(Point position) {
  main_thread::call([&w = window_, position] { w.setPosition(position); });
}
void MainThreadShell::centre() {
  main_thread::call([&w = window_] { w.centre(); });
}
void MainThreadShell::setAlwaysOnTop(bool on) {
  main_thread::call([&w = window_, on] { w.setAlwaysOnTop(on); });
}
void MainThreadShell::setFullScreen(bool on) {
  main_thread::call([&w = window_, on] { w.setFullScreen(on); });
}
bool MainThreadShell::isFullScreen() {
  return main_thread::call([&w = window_] { return w.isFullScreen(); }, false);
}

std::string MainThreadShell::saveFileDialog(const DialogOptions& options) {
  return main_thread::call([&w = window_, options] { return w.saveFileDialog(options); },
                           std::string());
}
std::string MainThreadShell::openFileDialog(const DialogOptions& options) {
  return main_thread::call([&w = window_, options] { return w.openFileDialog(options); },
                           std::string());
}
std::string MainThreadShell::folderDialog(const DialogOptions& options) {
  return main_thread::call([&w = window_, options] { return w.folderDialog(options); },
                           std::string());
}

Result<std::string> MainThreadShell::clipboardText() {
  // The fallback is an Error, not an empty string, so a caller can tell quitting from an empty
  // text.
  return main_thread::call([&w = window_] { return w.clipboardText(); },
                           Result<std::string>(Error{"read clipboard: quitting"}));
}
Result<std::string> MainThreadShell::clipboardImage() {
  return main_thread::call([&w = window_] { return w.clipboardImage(); },
                           Result<std::string>(Error{"read clipboard: quitting"}));
}

void MainThreadShell::openURL(const std::string& url) {
  main_thread::call([&w = window_, url] { w.openURL(url); });
}

void MainThreadShell::emit(const std::string& event, const nlohmann::json& payload) {
  // Even on the main thread the event goes out on a later turn of the loop, after emit has
  // returned, so the lambda needs its own copies of both arguments.
  main_thread::post([&w = window_, event, payload] { w.emit(event, payload); });
}

void MainThreadShell::quit() {
  // From the main thread the window's quit has finished when this returns; after the loop closes,
  // a further call does nothing.
  main_thread::call([&w = window_] { w.quit(); });
}

}  // namespace corvella
