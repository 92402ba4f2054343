#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "embedded_ui/ui_server.h"
#include "shell/gtk/downloads.h"
#include "shell/gtk/file_drop.h"
#include "shell/gtk/host_bridge.h"

namespace corvella {

// The one application window and the web view that fills it. Main thread only.
// Closing it only hides it; the size and place it had then are what the
// window reports while hidden.
class AppWindow {
 public:
  AppWindow(GtkApplication* application, App& app, const UiServer& server);
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  GtkWindow* window() const { return window_; }

  void show();
  void hide();
  void unminimise();
  void maximise();
  bool isMaximised() const;
  bool isMinimised() const { return minimised_; }
  Size size() const;
  void setSize(Size size);
  Point position() const;
  void setPosition(Point position);
  void centre();
  void setAlwaysOnTop(bool on);
  void setFullScreen(bool on);
  bool isFullScreen() const { return fullScreen_; }

  // Hides a shown window and lets the page store what it holds (hidden, it
  // saves the note being typed in): returns once its calls have been
  // answered and no more came for a moment, or after a few seconds at most.
  void hideAndLetPageSave();

  // Sends a host event to the page.
  void deliver(const std::string& event, const nlohmann::json& payload);

 private:
  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean onConfigure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer);
  void remember();
  WebKitWebView* createWebView(App& app, const UiServer& server);
  void setIcon();

  GtkWindow* window_ = nullptr;
  HostBridge bridge_;  // before the view, which holds it
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<DownloadSaver> downloads_;
  std::unique_ptr<FileDrop> drops_;
  bool minimised_ = false;
  bool maximised_ = false;
  bool fullScreen_ = false;  // asked for or reported, whichever came last
  Size lastSize_;
  Point lastPlace_;
  bool placed_ = false;  // lastPlace_ is known
};

}  // namespace corvella
