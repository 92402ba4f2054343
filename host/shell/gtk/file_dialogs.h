#pragma once

#include <gtk/gtk.h>

#include <string>

#include "app/shell.h"

namespace corvella {

// Runs a native save, open or folder dialog over `parent` (main thread only);
// the chosen path, or empty when cancelled.
std::string runFileDialog(GtkWindow* parent, GtkFileChooserAction action,
                          const DialogOptions& options);

}  // namespace corvella
