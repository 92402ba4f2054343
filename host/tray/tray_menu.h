#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

// What a tray item does when clicked.
enum class TrayCommand {
  None,
  Open,
  NewNote,
  LockNow,
  ExportBackup,
  ExportMarkdown,
  ImportBackup,
  ImportNotes,
  ImportMarkdown,
  ToggleAutostart,
  Quit,
};

enum class TrayItemKind { Label, Separator, Action, Check };

struct TrayItem {
  TrayItemKind kind;
  std::string label;
  std::string tooltip;  // empty: none
  TrayCommand command = TrayCommand::None;
};

inline constexpr std::string_view kTrayTooltip = "Corvella";

// The menu from top to bottom; the first item is a disabled label.
const std::vector<TrayItem>& trayMenu();

// Whether the command brings the window forward before it acts.
bool showsWindow(TrayCommand command);

// The bound operation a command runs after showing the window, or empty.
std::string_view trayOperation(TrayCommand command);

}  // namespace corvella
