// A real clipper server over a database of corpus notes, for an HTTP load
// generator to drive. Prints "<port> <token>" on one line once it accepts
// connections, then serves until standard input closes or SIGINT/SIGTERM.
//
//   XDG_CONFIG_HOME=/scratch clipper_bench_server --corpus=DIR [--notes=N]
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/app.h"
#include "bench/bench_env.h"
#include "clipper/clipper_server.h"
#include "clipper/clipper_token.h"

namespace {

using namespace corvella;
using namespace corvella::bench;

class SilentNotifier final : public Notifier {
 public:
  void notify(const Toast&) override {}
};

int fail(const std::string& message) {
  std::fprintf(stderr, "clipper_bench_server: %s\n", message.c_str());
  return 1;
}

// Turns the end of standard input into a SIGTERM for the waiting main thread,
// so a parent that dies without a signal still ends the server.
void watchStdin() {
  char buffer[256];
  while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
  }
  ::kill(::getpid(), SIGTERM);
}

}  // namespace

int main(int argc, char** argv) {
  std::string corpusDir;
  std::size_t noteCount = 1'000;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
      corpusDir = argv[i] + 9;
    } else if (std::strncmp(argv[i], "--notes=", 8) == 0) {
      noteCount = std::strtoul(argv[i] + 8, nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s --corpus=DIR [--notes=N]\n", argv[0]);
      return 2;
    }
  }
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (!config || *config != '/') return fail("XDG_CONFIG_HOME must name a scratch folder");
  Corpus text = Corpus::load(corpusDir);
  if (text.empty()) return fail("no Markdown pages under --corpus=" + corpusDir);
  setEnvironment(config, std::move(text));

  // Every thread started from here on inherits the blocked signals, so only sigwait sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ManualClock clock{benchStart()};
  auto db = openBenchDB("clipper", clock);
  if (!db) return fail(db.error().message);
  // storeNotes pins one note in 50, so the list's ordering has work to do.
  if (auto stored = storeNotes(**db, makeNotes(noteCount, 0, 50)); !stored)
    return fail(stored.error().message);

  SilentNotifier notifier;
  App app(clock, notifier);
  app.setDatabase(std::move(*db));
  ClipperServer server(app);
  auto port = server.bind(0);
  if (!port) return fail(port.error().message);
  std::thread serving([&server] {
    if (auto served = server.serve(); !served) fail(served.error().message);
  });

  std::printf("%d %s\n", *port, GetClipperToken().c_str());
  std::fflush(stdout);
  std::thread(watchStdin).detach();

  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.stop();
  serving.join();
  return 0;
}
