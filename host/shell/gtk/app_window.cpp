#include "shell/gtk/app_window.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "core/data_dir.h"
#include "shell/desktop/compositing.h"
#include "shell/desktop/download.h"
#include "shell/desktop/main_thread.h"
#include "shell/gtk/app_icon.h"
#include "shell/gtk/automation.h"
#include "shell/gtk/host_bridge.h"
#include "shell/gtk/ui_scheme.h"
#include "spelling/speller.h"

namespace corvella {
namespace {

constexpr GdkRGBA kBackground{13 / 255.0, 15 / 255.0, 18 / 255.0, 1.0};
constexpr const char* kWindowStyle = "window { background-color: rgb(13, 15, 18); }";

void styleBackground(GtkWindow* window) {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kWindowStyle, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                 GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

// Memory settings for one local page in one view, each measured under Xvfb
// (scripts/bench --benchmark_filter=Window): the pressure limit lets WebKit
// drop what it can spare once the page idles, and the document-viewer cache
// model keeps no cache of pages the view will never go back to.
WebKitMemoryPressureSettings* memoryPressure() {
  WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, 120);  // MB
  webkit_memory_pressure_settings_set_strict_threshold(pressure, 0.75);
  webkit_memory_pressure_settings_set_conservative_threshold(pressure, 0.5);
  return pressure;
}

// WebKit underlines nothing until the context names its languages. It takes
// the ones the edit menu's suggestions come from, so the two always agree;
// each field's spellcheck attribute still says whether it is checked. WebKit
// opens its dictionaries there and then (about 17 ms each), so this runs once
// the window is shown and the page is on its way, not before.
gboolean enableSpellChecking(gpointer data) {
  auto* context = static_cast<WebKitWebContext*>(data);
  const std::vector<std::string>& languages = Speller::forLocale().languages();
  if (languages.empty()) return G_SOURCE_REMOVE;
  std::vector<const char*> names;
  for (const std::string& language : languages) names.push_back(language.c_str());
  names.push_back(nullptr);
  webkit_web_context_set_spell_checking_languages(context, names.data());
  webkit_web_context_set_spell_checking_enabled(context, TRUE);
  return G_SOURCE_REMOVE;
}

// Without a GPU the page is painted without WebKit's GL compositor
// (shell/desktop/compositing.h); with one, WebKit's default stays.
void chooseHardwareAcceleration(WebKitSettings* settings) {
  const char* software = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (chooseCompositing(hasRenderNode(), software ? software : "") == Compositing::Software)
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

// WebKit keeps the page's local storage (note titles and previews, writes
// waiting to be replayed) and its caches in folders it makes 0755, with files
// 0644. Like the data folder they are made 0700 before the page loads, so no
// other user of the machine can read them; earlier versions' folders are
// tightened too. The places are WebKit's own defaults, so stored data stays.
WebKitWebsiteDataManager* privateWebsiteData() {
  const char* name = g_get_prgname() ? g_get_prgname() : "corvella";
  const std::filesystem::path data = std::filesystem::path(g_get_user_data_dir()) / name;
  const std::filesystem::path cache = std::filesystem::path(g_get_user_cache_dir()) / name;
  for (const auto& dir : {data, cache})
    if (auto made = makePrivateDir(dir); !made) g_warning("%s", made.error().message.c_str());
  return webkit_website_data_manager_new("base-data-directory", data.c_str(),
                                         "base-cache-directory", cache.c_str(), nullptr);
}

WebKitWebContext* newWebContext() {
  WebKitMemoryPressureSettings* pressure = memoryPressure();
  webkit_website_data_manager_set_memory_pressure_settings(pressure);  // the network process
  WebKitWebsiteDataManager* websiteData = privateWebsiteData();
  auto* context =
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", websiteData,
                                      "memory-pressure-settings", pressure, nullptr));
  g_object_unref(websiteData);  // the context holds it
  webkit_memory_pressure_settings_free(pressure);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

}  // namespace

AppWindow::AppWindow(GtkApplication* application, App& app, const UiServer& server)
    : bridge_(app), lastSize_{app.settings.window_width, app.settings.window_height} {
  window_ = GTK_WINDOW(gtk_application_window_new(application));
  gtk_window_set_title(window_, "Corvella");
  gtk_window_set_default_size(window_, lastSize_.width, lastSize_.height);
  gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  styleBackground(window_);
  setIcon();

  view_ = createWebView(app, server);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));

  g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(onWindowState), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(onConfigure), this);
  webkit_web_view_load_uri(view_, kUiHome);
  // The first idle moment comes after the window is shown, while the web process starts.
  g_idle_add(enableSpellChecking, webkit_web_view_get_context(view_));
}

WebKitWebView* AppWindow::createWebView(App& app, const UiServer& server) {
  WebKitWebContext* context = newWebContext();
  registerUiScheme(context, server, app.workers());
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  installHostBridge(content, bridge_);

  const bool automation = automationRequested();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content,
                                            "is-controlled-by-automation", automation, nullptr));
  if (automation) allowAutomation(context, view);
  bridge_.view = view;
  downloads_ = std::make_unique<DownloadSaver>(
      window_, [this](const HostEvent& event) { deliver(event.name, event.payload); });
  downloads_->watch(context);
  // The page's importer asks first, then imports each path; the editor under
  // the point, if any, stores and inserts each image.
  drops_ = std::make_unique<FileDrop>(view, [this](DroppedFiles files, gint x, gint y) {
    if (files.kind == DropKind::Exports) return deliver("export-dropped", {{"paths", std::move(files.paths)}});
    // The page's pixels are the view's divided by its zoom.
    const double zoom = webkit_web_view_get_zoom_level(view_);
    deliver("images-dropped", {{"paths", std::move(files.paths)}, {"x", x / zoom}, {"y", y / zoom}});
  });
  g_object_unref(content);
  g_object_unref(context);  // the view holds it

  webkit_web_view_set_background_color(view, &kBackground);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  chooseHardwareAcceleration(settings);
  // For developers: the page's console on standard output.
  if (g_getenv("CORVELLA_DEBUG_CONSOLE"))
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
  return view;
}

void AppWindow::setIcon() {
  GList* icons = nullptr;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    auto file = appIconFile(size);
    if (!file) continue;
    if (GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file->c_str(), nullptr))
      icons = g_list_append(icons, pixbuf);
  }
  gtk_window_set_icon_list(window_, icons);
  g_list_free_full(icons, g_object_unref);
}

// The page stays on its own scheme, and files it makes are saved, never shown
// in its place; anything else is refused (OpenURL opens links).
gboolean AppWindow::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(
      webkit_navigation_policy_decision_get_navigation_action(navigation));
  const char* uri = webkit_uri_request_get_uri(request);
  switch (judgeNavigation(uri ? uri : "")) {
    case Navigation::Load:
      return FALSE;
    case Navigation::Download:
      webkit_policy_decision_download(decision);
      return TRUE;
    case Navigation::Refuse:
      break;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void AppWindow::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // Before the old page goes, and again once the new one is in: a question
  // the old page asked in between must not take the new page's events.
  if (event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_COMMITTED)
    static_cast<AppWindow*>(self)->bridge_.mailbox.newPage();
}

gboolean AppWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<AppWindow*>(self)->hide();
  return TRUE;  // hidden, never destroyed
}

gboolean AppWindow::onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* window = static_cast<AppWindow*>(self);
  window->minimised_ = event->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
  window->maximised_ = event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
  window->fullScreen_ = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
  return FALSE;
}

gboolean AppWindow::onConfigure(GtkWidget*, GdkEventConfigure*, gpointer self) {
  static_cast<AppWindow*>(self)->remember();
  return FALSE;
}

void AppWindow::remember() {
  if (!gtk_widget_get_visible(GTK_WIDGET(window_))) return;
  gtk_window_get_size(window_, &lastSize_.width, &lastSize_.height);
  gtk_window_get_position(window_, &lastPlace_.x, &lastPlace_.y);
  placed_ = true;
}

void AppWindow::show() {
  if (!gtk_widget_get_visible(GTK_WIDGET(window_)) && placed_)
    gtk_window_move(window_, lastPlace_.x, lastPlace_.y);
  gtk_window_present(window_);
}

void AppWindow::hide() {
  remember();
  gtk_widget_hide(GTK_WIDGET(window_));
}

void AppWindow::hideAndLetPageSave() {
  using namespace std::chrono_literals;
  if (!gtk_widget_get_visible(GTK_WIDGET(window_))) return;
  hide();
  // The page hears it is hidden a moment later, then sends its saves one after another.
  constexpr auto kQuiet = 300ms;
  constexpr auto kLimit = 3s;
  bridge_.calls.expectCalls();
  const auto deadline = PageCalls::Clock::now() + kLimit;
  while (!bridge_.calls.settled(kQuiet) && PageCalls::Clock::now() < deadline)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(5 * 1000);
}

void AppWindow::unminimise() {
  gtk_window_deiconify(window_);
}

void AppWindow::maximise() {
  gtk_window_maximize(window_);
}

bool AppWindow::isMaximised() const {
  return maximised_ || gtk_window_is_maximized(window_);
}

Size AppWindow::size() const {
  if (!gtk_widget_get_visible(GTK_WIDGET(window_))) return lastSize_;
  Size size;
  gtk_window_get_size(window_, &size.width, &size.height);
  return size;
}

void AppWindow::setSize(Size size) {
  lastSize_ = size;
  gtk_window_resize(window_, size.width, size.height);
}

Point AppWindow::position() const {
  if (!gtk_widget_get_visible(GTK_WIDGET(window_)) && placed_) return lastPlace_;
  Point place;
  gtk_window_get_position(window_, &place.x, &place.y);
  return place;
}

void AppWindow::setPosition(Point position) {
  lastPlace_ = position;
  placed_ = true;
  gtk_window_move(window_, position.x, position.y);
}

void AppWindow::centre() {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_));
  GdkMonitor* monitor = surface ? gdk_display_get_monitor_at_window(display, surface)
                                : gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  // The size last asked for: a resize just made may not have reached the window yet.
  setPosition(
      {area.x + (area.width - lastSize_.width) / 2, area.y + (area.height - lastSize_.height) / 2});
}

void AppWindow::setAlwaysOnTop(bool on) {
  gtk_window_set_keep_above(window_, on);
}

void AppWindow::setFullScreen(bool on) {
  fullScreen_ = on;
  if (on)
    gtk_window_fullscreen(window_);
  else
    gtk_window_unfullscreen(window_);
}

void AppWindow::deliver(const std::string& event, const nlohmann::json& payload) {
  CV_ASSERT_MAIN_THREAD();  // the mailbox answers WebKit's replies
  bridge_.mailbox.post(event, payload);
}

}  // namespace corvella
