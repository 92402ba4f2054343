// corvella-serve: the same UI and bound operations as the window, in a browser
// on this machine, for development and end-to-end tests.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "app/app.h"
#include "core/log.h"
#include "lifecycle/hooks.h"
#include "settings/settings.h"
#include "shell/web/web_server.h"
#include "shell/web/web_shell.h"

namespace corvella {
namespace {

// Without a desktop to show them on, toasts go to standard output.
class PrintingNotifier final : public Notifier {
 public:
  void notify(const Toast& toast) override {
    std::lock_guard lock(mutex_);
    logLine(LogLevel::Info, "toast: %s: %s", toast.title.c_str(), toast.body.c_str());
  }

 private:
  std::mutex mutex_;
};

// `--port N`, or 0 (any free port) when absent; nothing when the arguments are not understood.
std::optional<int> parsePort(int argc, char** argv) {
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg != "--port" || i + 1 >= argc) return std::nullopt;
    std::string_view value = argv[++i];
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
    if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
      return std::nullopt;
  }
  return port;
}

// SIGINT and SIGTERM are taken by one thread with sigwait, so they must be
// blocked in every thread, which inherit the mask from this one.
sigset_t blockStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

int run(int argc, char** argv) {
  auto port = parsePort(argc, argv);
  if (!port) {
    logLine(LogLevel::Error, "usage: corvella-serve [--port N]");
    return 2;
  }
  const sigset_t stopSignals = blockStopSignals();

  SystemClock clock;
  PrintingNotifier notifier;
  App app(clock, notifier);
  app.settings = loadSettings();
  // Test-only: file dialogs answer this path instead of cancelling.
  const char* dialogPath = std::getenv("CORVELLA_SERVE_DIALOG_PATH");
  WebShell shell(app.settings, dialogPath ? dialogPath : "");
  WebServer server(app, shell, {.port = *port});
  if (auto started = server.start(); !started) {
    logLine(LogLevel::Error, "Error: %s", started.error().message.c_str());
    return 1;
  }
  logLine(LogLevel::Info, "%s", server.address().c_str());

  std::thread signals([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  // Wakes the signal thread when the server stopped for another reason (quit).
  auto endSignals = [&] {
    pthread_kill(signals.native_handle(), SIGTERM);
    signals.join();
  };

  if (auto started = startup(app, shell, {}); !started) {
    logLine(LogLevel::Error, "failed to open database: %s", started.error().message.c_str());
    server.stop();
    server.wait();
    endSignals();
    return 1;
  }
  server.wait();
  endSignals();
  // No window was shown, so there is no size or place worth remembering: the
  // stored window state is left for the desktop program.
  shutdown(app);
  return 0;
}

}  // namespace
}  // namespace corvella

int main(int argc, char** argv) { return corvella::run(argc, argv); }
