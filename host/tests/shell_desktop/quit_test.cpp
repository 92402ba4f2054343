#include <glib.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

#include "clipper/clipper_server.h"
#include "clipper/clipper_token.h"
#include "core/data_dir.h"
#include "lifecycle/hooks.h"
#include "reminders/scheduler_task.h"
#include "shell/desktop/main_thread.h"
#include "shell/desktop/main_thread_shell.h"
#include "shell/desktop/quit.h"
#include "support/app_fixture.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

// A window on the test's own GLib main loop. When the reminder scheduler's
// first window call reaches it, a clipper write goes in over loopback HTTP
// and the program quits, all while the scheduler waits on this loop for the
// rest of its announcement.
class QuitTest : public testing::AppTest {
 protected:
  class Window : public testing::FakeShell {
   public:
    explicit Window(QuitTest& test) : test_(test) {}
    void unminimise() override {
      FakeShell::unminimise();
      if (!std::exchange(quitting_, true)) test_.writeThenQuit();
    }

   private:
    QuitTest& test_;
    bool quitting_ = false;
  };

  void SetUp() override {
    AppTest::SetUp();
    main_thread::adopt();
    loop = g_main_loop_new(nullptr, FALSE);
    app.setCtx(&marshalled);
  }
  void TearDown() override {
    g_main_loop_unref(loop);
    main_thread::adopt();  // opens the loop again for the next test
  }

  void writeThenQuit() {
    // Sent from another thread and waited for here, on the main thread: the
    // clipper's "notes-changed" must not wait for this loop.
    clipperAnswer = std::async(std::launch::async, [this] {
      httplib::Client client("127.0.0.1", port);
      httplib::Headers headers = {{"X-Corvella-Token", GetClipperToken()}};
      auto answer = client.Post("/notes", headers, R"({"title":"Clipped","content":"<p>x</p>"})",
                                "application/json");
      return answer ? answer->status : -1;
    });
    clipperAnswer.wait();
    quitOnMainThread(app, [this] { g_main_loop_quit(loop); });
  }

  GMainLoop* loop = nullptr;
  Window window{*this};
  MainThreadShell marshalled{window};
  int port = 0;
  std::future<int> clipperAnswer;
};

TEST_F(QuitTest, QuittingWithAReminderFiringAndAClipperWriteInFlightEnds) {
  ASSERT_TRUE(app.db()
                  ->run("INSERT INTO reminders (id, text, date, time, user_id) "
                        "VALUES ('r', 'Call Ana', '2026-03-10', '09:00', ?)",
                        {std::string(kLocalUserId)})
                  .ok());
  auto bound = startClipperServer(app, 0);
  ASSERT_TRUE(bound.ok()) << bound.error().message;
  port = *bound;
  startReminderScheduler(app, 0ms);

  g_main_loop_run(loop);  // returns only once the quit sequence has run

  ASSERT_TRUE(clipperAnswer.valid()) << "the reminder never reached the window";
  EXPECT_EQ(clipperAnswer.get(), 201);
  auto notes = app.db()->query("SELECT count(*) FROM notes WHERE title = 'Clipped'");
  ASSERT_TRUE(notes.ok() && notes->step().value());
  EXPECT_EQ(notes->columnInt(0), 1);
  auto reminder = app.db()->query("SELECT notified_at IS NOT NULL FROM reminders WHERE id = 'r'");
  ASSERT_TRUE(reminder.ok() && reminder->step().value());
  EXPECT_EQ(reminder->columnInt(0), 1) << "the announcement was recorded all the same";

  // Nothing reached the window once the loop had closed: the rest of the
  // announcement and the clipper's event were dropped, not left waiting.
  EXPECT_EQ(window.takeCalls(), std::vector<std::string>{"unminimise"});
  // (The clipper's "clipper-status" was sent before the loop began.)
  for (const auto& event : window.events) EXPECT_EQ(event.name, "clipper-status");
  EXPECT_TRUE(main_thread::isClosed());
  EXPECT_FALSE(app.workers().submit([] {})) << "the worker pool has stopped";
}

}  // namespace
}  // namespace corvella
