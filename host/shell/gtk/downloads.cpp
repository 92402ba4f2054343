/*
 * Follows each download of a web context from start to finish through WebKit's signals. onStarted
 * attaches a Download state to the WebKitDownload, the save dialog supplies the destination, and
 * onFailed and onFinished turn the state's answer into an event for the page. The saver itself is
 * passed to the signals as a bare pointer, so it must stay alive while they can fire.
 */
#include "shell/gtk/downloads.h"

namespace corvella {
namespace {

constexpr const char* kStateKey = "corvella-download";

Download& stateOf(WebKitDownload* download) {
  // Valid only after onStarted has attached the state; without it the lookup gives null and the
  // dereference is undefined.
  return *static_cast<Download*>(g_object_get_data(G_OBJECT(download), kStateKey));
}

// The folder the dialog opens in: the user's downloads folder when there is one.
void openInDownloads(GtkFileChooser* chooser) {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (folder && g_file_test(folder, G_FILE_TEST_IS_DIR))
    gtk_file_chooser_set_current_folder(chooser, folder);
  else
    gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
}

}  // namespace

void DownloadSaver::watch(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(onStarted), this);
}

void DownloadSaver::onStarted(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  // The download owns its state: GLib calls the deleter when the object is finalised, so no
  // handler frees it.
  g_object_set_data_full(G_OBJECT(download), kStateKey, new Download(),
                         [](gpointer state) { delete static_cast<Download*>(state); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), self);
  g_signal_connect(download, "failed", G_CALLBACK(onFailed), self);
  g_signal_connect(download, "finished", G_CALLBACK(onFinished), self);
}

// Answered later, from the dialog: the download waits for its destination.
gboolean DownloadSaver::onDecideDestination(WebKitDownload* download, gchar* suggested,
                                            gpointer self) {
  auto* saver = static_cast<DownloadSaver*>(self);
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Save File", saver->parent_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  openInDownloads(chooser);
  gtk_file_chooser_set_current_name(chooser, suggested && *suggested ? suggested : "download");
  // The extra reference keeps the download alive while the dialog is open; onResponse gives it
  // back, together with the dialog's own.
  g_signal_connect(dialog, "response", G_CALLBACK(onResponse), g_object_ref(download));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  // TRUE tells WebKit that the destination is being handled here, so it waits instead of choosing
  // one itself.
  return TRUE;
}

void DownloadSaver::onResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* download = static_cast<WebKitDownload*>(data);
  // The path stays null on any response but accept, and also when the chosen place has no local
  // file name; both end in the cancel below.
  char* path = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))
                                               : nullptr;
  char* uri = path ? g_filename_to_uri(path, nullptr, nullptr) : nullptr;
  if (uri) {
    // The state learns the path before WebKit gets the destination, so it is already recorded when
    // a later failed or finished signal asks the state for an event.
    stateOf(download).chose(path);
    // The dialog has already asked before replacing a file.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, uri);
  } else {
    // Cancelling makes WebKit emit failed with the cancelled-by-user error, so onFailed handles
    // this case and nothing is sent from here.
    webkit_download_cancel(download);
  }
  g_free(uri);
  g_free(path);
  g_object_unref(download);
  g_object_unref(dialog);
}

void DownloadSaver::onFailed(WebKitDownload* download, GError* error, gpointer self) {
  DownloadFailure why = DownloadFailure::Transfer;
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
    why = DownloadFailure::Cancelled;
  else if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION))
    why = DownloadFailure::Destination;
  static_cast<DownloadSaver*>(self)->send(stateOf(download).failed(why, error ? error->message : ""));
}

// WebKit emits finished after failed too, so this also runs for a download that went wrong. What
// is reported then is up to the state, which may return no event.
void DownloadSaver::onFinished(WebKitDownload* download, gpointer self) {
  static_cast<DownloadSaver*>(self)->send(stateOf(download).finished());
}

void DownloadSaver::send(const std::optional<HostEvent>& event) const {
  if (event) emit_(*event);
}

}  // namespace corvella
