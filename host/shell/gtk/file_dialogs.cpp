/*
 * Shows a native file chooser and blocks until it is answered, returning the chosen path, or an
 * empty string when the user cancels or the choice has no local path. gtk_native_dialog_run keeps
 * the main loop turning meanwhile, so other main-thread work can run before runFileDialog returns.
 */
#include "shell/gtk/file_dialogs.h"

namespace corvella {
namespace {

const char* acceptLabel(GtkFileChooserAction action) {
  switch (action) {
    case GTK_FILE_CHOOSER_ACTION_SAVE:
      return "_Save";
    case GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER:
      return "_Select";
    default:
      return "_Open";
  }
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const auto& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    // A file passes the filter when it matches any one of its patterns.
    for (const auto& pattern : f.patterns) gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
}

}  // namespace

std::string runFileDialog(GtkWindow* parent, GtkFileChooserAction action,
                          const DialogOptions& options) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(options.title.c_str(), parent, action,
                                                             acceptLabel(action), "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    // A suggested name is set only when saving, since GTK accepts one only in the modes where the
    // user types a name.
    if (!options.defaultName.empty())
      gtk_file_chooser_set_current_name(chooser, options.defaultName.c_str());
  }
  addFilters(chooser, options.filters);

  std::string chosen;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (char* path = gtk_file_chooser_get_filename(chooser)) {
      chosen = path;
      g_free(path);
    }
  }
  // A native chooser is no widget and no parent owns it, so this reference must be dropped here.
  g_object_unref(dialog);
  return chosen;
}

}  // namespace corvella
