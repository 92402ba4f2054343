#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "shell/desktop/download.h"

namespace corvella {

// Saves the files the page downloads (a PNG card, the notes as text) where the
// user says in the desktop's save dialog, and tells the page how it went
// through `emit`. Main thread only; lives as long as the web context.
class DownloadSaver {
 public:
  using Emit = std::function<void(const HostEvent&)>;

  DownloadSaver(GtkWindow* parent, Emit emit) : parent_(parent), emit_(std::move(emit)) {}
  DownloadSaver(const DownloadSaver&) = delete;
  DownloadSaver& operator=(const DownloadSaver&) = delete;

  void watch(WebKitWebContext* context);

 private:
  static void onStarted(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static gboolean onDecideDestination(WebKitDownload* download, gchar* suggested, gpointer self);
  static void onFailed(WebKitDownload* download, GError* error, gpointer self);
  static void onFinished(WebKitDownload* download, gpointer self);
  static void onResponse(GtkNativeDialog* dialog, gint response, gpointer download);
  void send(const std::optional<HostEvent>& event) const;

  GtkWindow* parent_;
  Emit emit_;
};

}  // namespace corvella
