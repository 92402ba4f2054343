#pragma once

#include "app/app.h"

namespace corvella {

// Puts the tray icon with its menu up for the life of the process (GTK must
// be running). Clicks go to the tray's click loop; Quit takes the icon away.
void runTray(App& app);

}  // namespace corvella
