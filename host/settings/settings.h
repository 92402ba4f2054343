#pragma once

#include <string>

namespace corvella {

// Where and how large the window was when the application last quit.
struct AppSettings {
  int window_width = 1280;
  int window_height = 800;
  int window_x = 0;
  int window_y = 0;
  bool maximized = false;
  bool has_position = false;

  bool operator==(const AppSettings&) const = default;
};

// The settings file's full path, or empty when the configuration folder is unknown.
std::string settingsPath();

// The stored values over the defaults; never fails.
AppSettings loadSettings();

// Writes the file (0644), creating the folder when missing; failures are ignored.
void saveSettings(const AppSettings& settings);

}  // namespace corvella
