#pragma once

#include <string>
#include <string_view>

#include "app/app.h"

namespace corvella {

inline constexpr Size kQuickCaptureSize{520, 220};
inline constexpr std::size_t kQuickNoteTitleLength = 60;  // code points

// Makes the window compact (remembering its geometry the first time) and shows it.
void ShowQuickCapture(App& app);
// Restores the remembered geometry when compact, then hides the window to the tray.
void HideWindow(App& app);
// Restores the remembered geometry when compact, then shows the window.
void RestoreFullWindow(App& app);
// Stores captured text as a new note titled by its first line.
Result<void> CreateQuickNote(App& app, std::string_view text);

// One press of the global hotkey: compact capture when the window is hidden or
// minimised, otherwise the full window brought forward; tells the UI which.
void onQuickCaptureHotkey(App& app);

}  // namespace corvella
