/*
 * Starts the command line as child processes and checks that a command behaves the same whether
 * the child opens the database itself or forwards it over D-Bus to this test. The fixture brings
 * up a private bus, and a helper spawns the child and runs the main loop until it exits, so one
 * thread both waits for the child and serves what it forwards. Tests take the mode without an
 * instance first, because a registered instance stays until the fixture is torn down. Status and
 * output come from the child, while notes and events are read from this test's own app.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "applock/app_lock.h"
#include "cli/cli_commands.h"
#include "cli/cli_launch.h"
#include "shell/desktop/application_id.h"
#include "shell/desktop/main_thread.h"
#include "support/app_fixture.h"
#include "support/scoped_env.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// The command line as a process of its own, on a private session bus: first
// with no instance running (it opens the database itself), then with this
// test's App registered as the running instance, which the process forwards to.
class CliProcessTest : public testing::AppTest {
 protected:
  // A status of -1 means that the process could not be started or was ended by a signal; no real
  // exit code is negative.
  struct Outcome {
    int status = -1;
    std::string out, err;
  };

  // The bus has to be up before a child is spawned, since children take its address from this
  // process's environment.
  void SetUp() override {
    AppTest::SetUp();
    bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus);  // sets DBUS_SESSION_BUS_ADDRESS for this process and its children
    main_thread::adopt();
  }
  // The application holds a connection to the bus, so it is released before the bus is stopped.
  void TearDown() override {
    if (instance) g_object_unref(instance);
    g_test_dbus_down(bus);
    g_object_unref(bus);
    main_thread::adopt();  // drops anything still queued for the next test
  }

  // Registers this App on the bus as the running Corvella.
  void becomeTheRunningInstance() {
    // With this flag GApplication passes the arguments of a second process to the registered one,
    // through the "command-line" signal.
    instance = g_application_new(applicationId().c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
    // The plus sign turns the lambda into a plain function pointer, as a C callback needs. It can
    // capture nothing, so the fixture travels as the user data.
    g_signal_connect(instance, "command-line",
                     G_CALLBACK(+[](GApplication*, GApplicationCommandLine* line, gpointer self) {
                       int argc = 0;
                       // The array belongs to the caller: the strings are copied, without the
                       // program name, before it is freed.
                       char** argv = g_application_command_line_get_arguments(line, &argc);
                       std::vector<std::string> args(argv + 1, argv + argc);
                       g_strfreev(argv);
                       const bool served =
                           serveCommandLine(static_cast<CliProcessTest*>(self)->app, line, args);
                       return served ? 0 : 64;
                     }),
                     this);
    ASSERT_TRUE(g_application_register(instance, nullptr, nullptr));
    // Being remote would mean that another process owns the name and gets the commands instead of
    // this test.
    ASSERT_FALSE(g_application_get_is_remote(instance));
  }

  // Runs the process to its end while this thread's main loop serves it.
  Outcome run(std::vector<std::string> args, const std::string& input = "",
              const char* program = CORVELLA_CLI_PROBE) {
    // The pointers refer to the strings in args, which is this function's own copy and outlives
    // the spawn. The null entry ends the list.
    std::vector<char*> argv = {const_cast<char*>(program)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    GPid pid;
    int in, out, err;
    GError* error = nullptr;
    // Without DO_NOT_REAP_CHILD the exit status would be lost to the child watch below. The null
    // environment lets the child inherit this one, with the bus address and any variable a test
    // has set.
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                  nullptr, &pid, &in, &out, &err, &error)) {
      ADD_FAILURE() << error->message;
      g_error_free(error);
      return {};
    }
    (void)!::write(in, input.data(), input.size());
    ::close(in);
    struct Wait {
      GMainLoop* loop;
      int status;
    } wait{g_main_loop_new(nullptr, FALSE), -1};
    // Runs from the main loop once the child has ended; the structure on the stack is still there,
    // as the loop below returns only after this.
    g_child_watch_add(pid, +[](GPid, gint status, gpointer data) {
      auto* w = static_cast<Wait*>(data);
      w->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      g_main_loop_quit(w->loop);
    }, &wait);
    // A plain blocking wait would hang in forwarded mode: the child waits for an answer that only
    // this thread can give.
    g_main_loop_run(wait.loop);
    g_main_loop_unref(wait.loop);
    g_spawn_close_pid(pid);
    // The pipes are read only after the child has ended, so what it prints must fit into a pipe's
    // buffer.
    Outcome outcome{wait.status, drain(out), drain(err)};
    return outcome;
  }

  // Reads up to the end of the pipe and closes it, so each descriptor can be drained once.
  static std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(fd);
    return text;
  }

  std::int64_t notes() { return app.db()->scalar("SELECT count(*) FROM notes").value(); }

  GTestDBus* bus = nullptr;
  GApplication* instance = nullptr;
};

TEST_F(CliProcessTest, CommandsRunOnTheDatabaseOrThroughTheRunningInstance) {
  const fs::path pages = config.root() / "pages";
  fs::create_directories(pages);
  std::ofstream(pages / "tar.md") << "# tar\n\n> Archiving utility.\n\n- Create an archive:\n";
  std::ofstream(pages / "grep.md") << "# grep\n\n> Find patterns in files.\n";

  struct Mode {
    const char* name;
    bool instance;
  };
  for (const Mode mode : {Mode{"no instance", false}, Mode{"running instance", true}}) {
    if (mode.instance) becomeTheRunningInstance();
    // Both passes start from no events and no notes, so the counts below hold for each: two pages
    // imported, then three with the new note.
    shell.events.clear();
    ASSERT_TRUE(app.db()->run("DELETE FROM notes").ok());

    auto imported = run({"import-markdown", pages.string()});
    EXPECT_EQ(imported.status, kExitOk) << mode.name << ": " << imported.err;
    EXPECT_EQ(notes(), 2) << mode.name;
    // The page says "Archiving", so the search has to ignore case and match the beginning of a
    // word.
    auto found = run({"search", "archiv"});
    EXPECT_EQ(found.status, kExitOk) << mode.name;
    EXPECT_NE(found.out.find("\"title\":\"tar\""), std::string::npos) << mode.name << ": " << found.out;

    auto made = run({"new-note"}, "From a pipe\nline two");
    EXPECT_EQ(made.status, kExitOk) << mode.name << ": " << made.err;
    EXPECT_EQ(notes(), 3) << mode.name;

    // The mode's name is part of the export paths, so the second pass cannot mistake files of the
    // first for its own.
    const fs::path backup = config.root() / (std::string(mode.name) + ".json");
    EXPECT_EQ(run({"export-backup", backup.string()}).status, kExitOk) << mode.name;
    EXPECT_TRUE(fs::exists(backup)) << mode.name;
    EXPECT_EQ(run({"import-backup", backup.string()}).status, kExitOk) << mode.name;
    EXPECT_EQ(run({"export-markdown", (config.root() / mode.name).string()}).status, kExitOk);
    EXPECT_TRUE(fs::exists(config.root() / mode.name / "From a pipe.md")) << mode.name;

    auto missing = run({"import-backup", (config.root() / "missing.json").string()});
    EXPECT_EQ(missing.status, kExitFailed) << mode.name;
    EXPECT_NE(missing.err.find("import failed: open "), std::string::npos) << missing.err;
    EXPECT_EQ(run({"--version"}).out, "corvella 1.0.0\n");
    EXPECT_EQ(run({"--help"}).status, kExitOk);
    EXPECT_EQ(run({"corvella://reminders"}).status, 64) << "not a command: the window's business";

    // Only the running instance tells its window.
    const std::vector<std::string> told = {"data-imported", "notes-changed", "data-imported"};
    // The three events come from the Markdown import, the new note and the backup import, in that
    // order; searches, exports and the failed import add none. Without an instance the work
    // happens in the child, so this test's shell hears nothing.
    EXPECT_EQ(eventNames(), mode.instance ? told : std::vector<std::string>{}) << mode.name;
  }
}

TEST_F(CliProcessTest, WithTheAppLockSetACommandNeedsItsPassword) {
  ASSERT_TRUE(SetAppLockPassword("", "pw").ok());
  for (const bool forwarded : {false, true}) {
    const char* mode = forwarded ? "running instance" : "no instance";
    if (forwarded) becomeTheRunningInstance();
    // Has to be reset for each pass, because a forwarded command is judged by this app's state.
    app.lockOpened = false;  // the window has not been unlocked in this run
    ASSERT_TRUE(app.db()->run("DELETE FROM notes").ok());

    auto refused = run({"search", "anything"});  // standard input is no terminal here
    EXPECT_EQ(refused.status, kExitLocked) << mode;
    EXPECT_NE(refused.err.find("Corvella is locked"), std::string::npos) << mode << ": " << refused.err;
    EXPECT_EQ(refused.out, "") << mode;

    // The first input line is the password and the rest belongs to the command: here "nope" is
    // tried, and "A locked note" must not be stored.
    auto wrong = run({"--password-stdin", "new-note"}, "nope\nA locked note");
    EXPECT_EQ(wrong.status, kExitLocked) << mode;
    EXPECT_NE(wrong.err.find("wrong password"), std::string::npos) << mode << ": " << wrong.err;
    EXPECT_EQ(notes(), 0) << mode;

    // The option counts after the command's name as well as before it.
    auto right = run({"new-note", "--password-stdin"}, "pw\nA locked note\nits second line");
    EXPECT_EQ(right.status, kExitOk) << mode << ": " << right.err;
    EXPECT_EQ(app.db()->scalar("SELECT count(*) FROM notes WHERE title = 'A locked note'").value(), 1)
        << mode << ": the password line is not part of the note";
    EXPECT_EQ(app.db()->scalar("SELECT count(*) FROM notes WHERE content LIKE '%pw%'").value(), 0) << mode;
  }
  // A window unlocked in this run lets forwarded commands through without asking.
  app.lockOpened = true;
  // Finds the note left by the last pass, this time with no password given.
  auto found = run({"search", "locked"});
  EXPECT_EQ(found.status, kExitOk) << found.err;
  EXPECT_NE(found.out.find("A locked note"), std::string::npos) << found.out;
  // The option alone names no command, which is a usage error.
  EXPECT_EQ(run({"--password-stdin"}).status, kExitUsage);
}

#ifdef CORVELLA_LAUNCHER
// `corvella` itself, as users start it: commands answer without GTK or WebKit
// loaded, with and without a running instance. The loader lists what it
// loads into a file (a pipe could fill before the process ends).
TEST_F(CliProcessTest, TheProgramUsersStartRunsCommandsWithoutTheWindowsLibraries) {
  // The trace files get a folder of their own, so that everything found in it comes from the
  // loader.
  const fs::path listed = config.root() / "loaded";
  fs::create_directories(listed);
  // The loader reads these variables when a program starts, so they affect the children and not
  // this process, which is already running.
  testing::ScopedEnv listLibraries("LD_DEBUG", "libs");
  testing::ScopedEnv intoFiles("LD_DEBUG_OUTPUT", (listed / "libs").string());
  // Answers what was traced since the last call and deletes the files, so that each command is
  // judged by its own libraries alone.
  auto loaded = [&] {
    std::string text;
    for (const auto& entry : fs::directory_iterator(listed)) {
      std::ifstream file(entry.path());
      text.append(std::istreambuf_iterator<char>(file), {});
      fs::remove(entry.path());
    }
    return text;
  };
  struct Mode {
    const char* name;
    bool instance;
  };
  for (const Mode mode : {Mode{"no instance", false}, Mode{"running instance", true}}) {
    if (mode.instance) becomeTheRunningInstance();
    const std::vector<std::vector<std::string>> commands = {
        {"--version"}, {"--help"}, {"search", "tar"}, {"sync-status"}};
    for (const auto& command : commands) {
      auto outcome = run(command, "", CORVELLA_LAUNCHER);
      EXPECT_EQ(outcome.status, kExitOk) << mode.name << ": " << command[0] << ": " << outcome.err;
      const std::string libraries = loaded();
      // Shows that the trace was really written; with an empty text the checks for absent
      // libraries would pass without proving anything.
      EXPECT_NE(libraries.find("libsqlite3"), std::string::npos) << "the loader lists libraries";
      for (const char* library : {"libgtk-3", "libgdk-3", "libwebkit2gtk", "libjavascriptcore"})
        EXPECT_EQ(libraries.find(library), std::string::npos)
            << mode.name << ": " << command[0] << " loaded " << library;
    }
  }
}
#endif

}  // namespace
}  // namespace corvella
