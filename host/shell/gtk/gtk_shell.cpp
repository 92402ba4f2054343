#include "shell/gtk/gtk_shell.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "applock/lock_gate.h"
#include "cli/cli_launch.h"
#include "core/log.h"
#include "lifecycle/hooks.h"
#include "shell/desktop/application_id.h"
#include "shell/gtk/app_window.h"
#include "shell/gtk/file_dialogs.h"
#include "shell/desktop/main_thread.h"
#include "shell/desktop/quit.h"

namespace corvella {

namespace {

// What a primary that is quitting answers a later launch: it can no longer
// take the launch over, so the launch waits for it to end and starts itself.
constexpr int kPrimaryEnding = 75;

// How long a launch waits for a quitting instance to end: its page's last
// saves and its shut-down hooks take well under this.
constexpr auto kHandOverPatience = std::chrono::seconds(15);

using Steady = std::chrono::steady_clock;

// The pause before the next try: short at first, then at most a second.
std::chrono::milliseconds backoff(int attempt) {
  return std::chrono::milliseconds(std::min(1000, 50 << std::min(attempt, 5)));
}

// A launch right after the previous one quit can ask that one, still ending,
// who is in charge and get no answer; it tries again until that one has gone.
Result<void> registerApplication(GApplication* application, Steady::time_point deadline) {
  for (int attempt = 1;; ++attempt) {
    GError* error = nullptr;
    if (g_application_register(application, nullptr, &error)) return {};
    const bool again = Steady::now() < deadline && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY);
    Error failure{std::string("register application: ") + error->message};
    g_error_free(error);
    if (!again) return failure;
    std::this_thread::sleep_for(backoff(attempt));
  }
}

}  // namespace

GtkShell::GtkShell(App& app) : app_(app), server_([a = &app] { return appLockHolds(*a); }) {}

GtkShell::~GtkShell() {
  if (application_) g_object_unref(application_);
}

Result<int> GtkShell::run(int argc, char** argv, std::vector<Service> services) {
  if (!gtk_init_check(&argc, &argv)) return Error{"cannot open display"};
  main_thread::adopt();
  services_ = std::move(services);

  const auto deadline = Steady::now() + kHandOverPatience;
  int status = 0;
  for (int attempt = 1;; ++attempt) {
    application_ = gtk_application_new(applicationId().c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
    g_signal_connect(application_, "startup", G_CALLBACK(onStartup), this);
    g_signal_connect(application_, "command-line", G_CALLBACK(onCommandLine), this);
    if (auto registered = registerApplication(G_APPLICATION(application_), deadline); !registered)
      return registered.error();
    status = g_application_run(G_APPLICATION(application_), argc, argv);
    if (primary_ || status != kPrimaryEnding) break;
    // The instance that took the launch was quitting: once it has ended, this one is in charge.
    g_object_unref(application_);
    application_ = nullptr;
    if (Steady::now() >= deadline) return Error{"Corvella is still closing; start it again in a moment"};
    std::this_thread::sleep_for(backoff(attempt));
  }
  // However the loop ended, nothing may wait on it from here on.
  main_thread::close();
  if (starter_.joinable()) starter_.join();
  if (primary_) shutdown(app_);
  return status;
}

// The first instance only: the long-lived services, then the window.
void GtkShell::onStartup(_GtkApplication* application, void* self) {
  auto* shell = static_cast<GtkShell*>(self);
  shell->primary_ = true;
  for (auto& service : shell->services_) service();
  shell->window_ = std::make_unique<AppWindow>(application, shell->app_, shell->server_);
}

int GtkShell::onCommandLine(_GtkApplication*, _GApplicationCommandLine* line, void* self) {
  auto* shell = static_cast<GtkShell*>(self);
  int argc = 0;
  char** argv = g_application_command_line_get_arguments(line, &argc);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0),
                                argv + argc);  // without the program path
  g_strfreev(argv);

  if (!shell->started_) {
    shell->started_ = true;
    shell->window_->show();
    shell->beginStartup(std::move(args));
  } else if (serveCommandLine(shell->app_, line, args)) {
    // A command runs here, or says the instance is quitting.
  } else if (shell->quitting_) {
    // A window launch that comes while this one quits would be lost here: it starts itself instead.
    return kPrimaryEnding;
  } else {
    // Launch links may touch the database: not on the main thread.
    shell->app_.workers().submit(
        [&app = shell->app_, args = std::move(args)] { secondLaunch(app, args); });
  }
  return 0;
}

// Not on the worker pool: calls that arrive before the database is open wait
// there for this task.
void GtkShell::beginStartup(std::vector<std::string> ownArgs) {
  starter_ = std::thread([this, ownArgs = std::move(ownArgs)] {
    auto started = startup(app_, marshalled_, ownArgs);
    if (!started) {
      logLine(LogLevel::Error, "failed to open database: %s", started.error().message.c_str());
      std::fflush(stdout);
      std::_Exit(1);
    }
  });
}

void GtkShell::show() { window_->show(); }
void GtkShell::hide() { window_->hide(); }
void GtkShell::unminimise() { window_->unminimise(); }
void GtkShell::maximise() { window_->maximise(); }
bool GtkShell::isMaximised() { return window_->isMaximised(); }
bool GtkShell::isMinimised() { return window_->isMinimised(); }
Size GtkShell::size() { return window_->size(); }
void GtkShell::setSize(Size size) { window_->setSize(size); }
Point GtkShell::position() { return window_->position(); }
void GtkShell::setPosition(Point position) { window_->setPosition(position); }
void GtkShell::centre() { window_->centre(); }
void GtkShell::setAlwaysOnTop(bool on) { window_->setAlwaysOnTop(on); }
void GtkShell::setFullScreen(bool on) { window_->setFullScreen(on); }
bool GtkShell::isFullScreen() { return window_->isFullScreen(); }

std::string GtkShell::saveFileDialog(const DialogOptions& options) {
  return runFileDialog(window_->window(), GTK_FILE_CHOOSER_ACTION_SAVE, options);
}

std::string GtkShell::openFileDialog(const DialogOptions& options) {
  return runFileDialog(window_->window(), GTK_FILE_CHOOSER_ACTION_OPEN, options);
}

std::string GtkShell::folderDialog(const DialogOptions& options) {
  return runFileDialog(window_->window(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, options);
}

Result<std::string> GtkShell::clipboardText() {
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  std::string copy = text ? text : "";  // no text on the clipboard reads as empty
  g_free(text);
  return copy;
}

Result<std::string> GtkShell::clipboardImage() {
  // Any image kind the clipboard offers arrives decoded; it is stored as PNG.
  GdkPixbuf* image = gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (!image) return std::string();
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save_to_buffer(image, &buffer, &size, "png", &error, nullptr);
  g_object_unref(image);
  if (!saved) {
    Error failed{"encode clipboard image: " + std::string(error ? error->message : "unknown error")};
    if (error) g_error_free(error);
    return failed;
  }
  std::string png(buffer, size);
  g_free(buffer);
  return png;
}

void GtkShell::openURL(const std::string& url) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) g_error_free(error);
}

void GtkShell::emit(const std::string& event, const nlohmann::json& payload) {
  window_->deliver(event, payload);
}

void GtkShell::quit() {
  // The wait below runs the main loop, which may bring a second quit.
  if (quitting_) return;
  quitting_ = true;
  if (window_) window_->hideAndLetPageSave();
  quitOnMainThread(app_, [this] { g_application_quit(G_APPLICATION(application_)); });
}

}  // namespace corvella
