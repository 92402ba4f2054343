#pragma once

#include "app/app.h"

namespace corvella {

// The global hotkey Ctrl+Alt+N for the life of the process (GTK must be
// running): each press is one quick-capture press. Where the key cannot be
// grabbed (Wayland, or another program holds it) this ends without a word.
void runHotkey(App& app);

}  // namespace corvella
