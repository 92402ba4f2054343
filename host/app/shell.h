#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/result.h"

namespace corvella {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct FileFilter {
  std::string name;                   // "JSON backup"
  std::vector<std::string> patterns;  // {"*.json"}
};

struct DialogOptions {
  std::string title;
  std::string defaultName;  // save dialogs: the suggested file name
  std::vector<FileFilter> filters;
};

// Everything the host asks of the desktop shell. Backends: the GTK window, the
// browser host, and a recording fake in tests. Calls may come from any thread;
// a backend marshals them to its own UI thread and waits.
class Shell {
 public:
  virtual ~Shell() = default;

  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void unminimise() = 0;
  virtual void maximise() = 0;
  virtual bool isMaximised() = 0;
  virtual bool isMinimised() = 0;
  virtual Size size() = 0;  // outer size
  virtual void setSize(Size size) = 0;
  virtual Point position() = 0;
  virtual void setPosition(Point position) = 0;
  virtual void centre() = 0;
  virtual void setAlwaysOnTop(bool on) = 0;
  virtual void setFullScreen(bool on) = 0;
  virtual bool isFullScreen() = 0;

  // The chosen path, or empty when the user cancels.
  virtual std::string saveFileDialog(const DialogOptions& options) = 0;
  virtual std::string openFileDialog(const DialogOptions& options) = 0;
  virtual std::string folderDialog(const DialogOptions& options) = 0;

  virtual Result<std::string> clipboardText() = 0;
  // The clipboard's image as PNG bytes, or empty when it holds none.
  virtual Result<std::string> clipboardImage() = 0;
  // Opens an address that the caller has already vetted in the default browser.
  virtual void openURL(const std::string& url) = 0;
  // Sends a host event to the UI; a null payload means none.
  virtual void emit(const std::string& event, const nlohmann::json& payload) = 0;
  // Ends the window loop; the shell then runs the shut-down hook.
  virtual void quit() = 0;
};

}  // namespace corvella
