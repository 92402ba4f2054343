/*
 * Runs a subcommand either through the instance that owns the application's bus name or, with none
 * running, on the database in this process. runCommandLine takes out the password flag, answers
 * help and version itself, then picks forward or runHere. In the running instance serveCommandLine
 * unpacks the forwarded arguments, works on the pool and posts output and status to the main loop.
 * Both ways call admitCliCommand before runCliCommand, and the password line has to be read first
 * because the command's own input follows it on the same stream.
 */
#include "cli/cli_launch.h"

#include <gio/gio.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "cli/cli_commands.h"
#include "cli/cli_lock.h"
#include "core/process.h"
#include "db/open_db.h"
#include "lifecycle/hooks.h"
#include "shell/desktop/application_id.h"
#include "shell/desktop/main_thread.h"

namespace corvella {
namespace {

// Whether a running Corvella owns its name on the session bus.
bool instanceRunning() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", applicationId().c_str()), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  // Stays FALSE when the call fails, so a bus error counts as no running instance and the command
  // opens the database itself.
  gboolean owned = FALSE;
  if (reply) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return owned;
}

// Hands the arguments, standard input and working folder to the running
// instance and answers the status it set; its output is printed here.
int forward(int argc, char** argv) {
  // The launcher flag keeps this process from becoming the primary instance itself if the other
  // one quits after instanceRunning looked.
  GApplication* launcher = g_application_new(
      applicationId().c_str(),
      static_cast<GApplicationFlags>(G_APPLICATION_IS_LAUNCHER | G_APPLICATION_HANDLES_COMMAND_LINE));
  const int status = g_application_run(launcher, argc, argv);
  g_object_unref(launcher);
  return status;
}

// Toasts raised during a direct run are dropped, since there is no window to show them.
class SilentNotifier final : public Notifier {
 public:
  void notify(const Toast&) override {}
};

int runHere(const std::vector<std::string>& args, bool passwordOnStdin) {
  const CliStreams io{
      [](std::string_view text) { std::cout << text << std::flush; },
      [](std::string_view text) { std::cerr << text << std::flush; },
      []() -> Result<std::string> {
        // Takes what is left on std::cin. With the password flag, getline has already consumed the
        // first line, so "secret\nhello" gives "hello" here.
        std::string text{std::istreambuf_iterator<char>(std::cin), {}};
        if (std::cin.bad()) return Error{"cannot read standard input"};
        return text;
      }};
  // The clock and notifier are declared before the App that is given them, so they are destroyed
  // after it.
  SystemClock clock;
  SilentNotifier notifier;
  App app(clock, notifier);
  auto db = openDB(clock);
  if (!db) {
    const std::string message = db.error().message;
    io.err("corvella: failed to open database: " + message + "\n");
    // The status hangs on the wording of the error: a message containing "locked" gives 3, another
    // failure gives 1.
    return message.find("locked") != std::string::npos ? kExitBusy : kExitFailed;
  }
  app.setDatabase(std::move(*db));
  // terminalPrompt looks for a terminal right here and yields an empty function when input is
  // piped, which admitCliCommand takes as nobody to ask.
  const LockPassword password{passwordOnStdin,
                              []() -> Result<std::string> {
                                std::string line;
                                if (!std::getline(std::cin, line)) return Error{"no password on standard input"};
                                return line;
                              },
                              terminalPrompt("Password: ")};
  int status = admitCliCommand(app, password, io);
  if (status == kExitOk) status = runCliCommand(app, args, io);
  // Reached after a refused password too, because the App already holds the open database by then.
  shutdown(app);
  return status;
}

// Reads a forwarded standard input up to its first line feed, which is dropped.
Result<std::string> readLine(GInputStream* in) {
  if (!in) return Error{"no standard input"};
  std::string line;
  for (char c;;) {
    GError* error = nullptr;
    // One byte at a time, so nothing past the line feed is taken from the stream and readAll can
    // start exactly there.
    const gssize n = g_input_stream_read(in, &c, 1, nullptr, &error);
    if (n < 0) {
      Error failure{std::string("read standard input: ") + error->message};
      g_error_free(error);
      return failure;
    }
    // End of input before the first byte is an error, but a bare line feed gives an empty
    // password, and a last line without a line feed still counts.
    if (n == 0 && line.empty()) return Error{"no password on standard input"};
    if (n == 0 || c == '\n') return line;
    line += c;
  }
}

// Reads a forwarded standard input to its end.
Result<std::string> readAll(GInputStream* in) {
  if (!in) return Error{"no standard input"};
  std::string text;
  char buffer[16 * 1024];
  for (;;) {
    GError* error = nullptr;
    const gssize n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, &error);
    if (n < 0) {
      Error failure{std::string("read standard input: ") + error->message};
      g_error_free(error);
      return failure;
    }
    // Zero alone means the end. Short reads are normal, and 20000 bytes need at least two rounds
    // of the 16384-byte buffer.
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
  // Also covers an argc of 0, where argv + 1 to argv + argc would run backwards.
  if (argc < 2) return std::nullopt;
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool passwordOnStdin = takePasswordStdinFlag(args);
  // The flag may have been the sole argument, which leaves args empty with no args[0] to read.
  const std::string first = args.empty() ? std::string() : args[0];
  if (first == "--help" || first == "-h") {
    std::cout << cliUsage();
    return kExitOk;
  }
  if (first == "--version") {
    std::cout << "corvella " << kVersion << "\n";
    return kExitOk;
  }
  if (!isCliCommand(first)) {
    // Without the flag an unknown word is left to the window's start. With it, the caller plainly
    // meant a command, so it is a usage error.
    if (!passwordOnStdin) return std::nullopt;
    std::cerr << "corvella: " << kPasswordStdinFlag << " goes with a command\n" << cliUsage();
    return kExitUsage;
  }
  // A file or folder is named from here; the running instance works elsewhere.
  if (args.size() == 2 && first != "search") {
    // The error_code overload does not throw; on failure the argument goes on as typed. From /srv,
    // "notes" becomes "/srv/notes", whether or not it exists.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(args[1], ec);
    if (!ec) args[1] = absolute.string();
  }
  if (instanceRunning()) {
    // The flag was taken out above and is put back for the running instance to find: "search x
    // --password-stdin" goes out as "--password-stdin search x". The pointers reach into flag and
    // args, which must stay unchanged until forward returns.
    std::string flag(kPasswordStdinFlag);
    std::vector<char*> forwarded = {argv[0]};
    if (passwordOnStdin) forwarded.push_back(flag.data());
    for (std::string& arg : args) forwarded.push_back(arg.data());
    return forward(static_cast<int>(forwarded.size()), forwarded.data());
  }
  return runHere(args, passwordOnStdin);
}

bool serveCommandLine(App& app, GApplicationCommandLine* line,
                      std::vector<std::string> args) {
  const bool passwordOnStdin = takePasswordStdinFlag(args);
  if (args.empty() || !isCliCommand(args[0])) return false;
  // The starting process waits until the last reference to `line` goes.
  g_object_ref(line);
  // This reference belongs to us and is dropped in finish; the stream can be null.
  GInputStream* in = g_application_command_line_get_stdin(line);
  // Must run exactly once, on the main thread and after the last print, since it gives up the
  // references the prints rely on. The worker posts it; a refused submit calls it directly.
  auto finish = [line, in](int status) {
    g_application_command_line_set_exit_status(line, status);
    if (in) g_object_unref(in);
    g_object_unref(line);
  };
  // Output goes back through the main loop, in order, like every GLib call here.
  auto print = [line](bool error) {
    return [line, error](std::string_view text) {
      // The text is copied because the view may be gone when the main loop gets here, and "%s"
      // keeps percent signs in it from being read as a format.
      main_thread::post([line, error, text = std::string(text)] {
        if (error)
          g_application_command_line_printerr(line, "%s", text.c_str());
        else
          g_application_command_line_print(line, "%s", text.c_str());
      });
    };
  };
  const bool queued = app.workers().submit([&app, args, in, print, finish, passwordOnStdin] {
    const CliStreams io{print(false), print(true), [in] { return readAll(in); }};
    // A forwarded command has no terminal to ask on: the window or standard input answers the lock.
    int status = admitCliCommand(app, {passwordOnStdin, [in] { return readLine(in); }, {}}, io);
    if (status == kExitOk) status = runCliCommand(app, args, io);
    // Posted behind the command's output, so the waiting process is not released before its text
    // has been sent.
    main_thread::post([finish, status] { finish(status); });
  });
  if (!queued) {
    g_application_command_line_printerr(line, "corvella: the running instance is quitting\n");
    finish(kExitFailed);
  }
  return true;
}

}  // namespace corvella
