/*
 * Checks the browser host's event stream from connection to shutdown, and the window state its
 * shell keeps without a real window. A reader thread collects the stream's text while the test
 * emits events and waits for them to appear. Tests wait for the "connected" line before they go
 * on, because an event sent earlier could miss the stream. The shell tests at the end need no
 * server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "web_fixture.h"
#include "support/eventually.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;
using testing::eventually;
using testing::WebServerTest;

// Reads GET /api/events on a thread of its own and keeps all the text that arrived.
class EventStreamReader {
 public:
  // The thread starts in the constructor's body, when every member exists, including the mutex and
  // condition declared after thread_. Headers are copied because the thread outlives the
  // constructor call.
  EventStreamReader(int port, httplib::Headers headers) : client_("127.0.0.1", port) {
    // Longer than the 20 seconds waitFor allows, so a quiet stream isn't cut off while a test is
    // still waiting on it.
    client_.set_read_timeout(30);
    thread_ = std::thread([this, headers] {
      client_.Get(
          "/api/events", headers,
          [this](const httplib::Response& res) {
            // The headers arrive before any of the body, so once waitFor has succeeded the status
            // and content type are already set.
            std::lock_guard lock(mutex_);
            status_ = res.status;
            contentType_ = res.get_header_value("Content-Type");
            return true;
          },
          [this](const char* data, std::size_t length) {
            // A piece may end in the middle of an event, so pieces are appended and the search
            // covers the joined text. Returning false makes the client give up the request.
            std::lock_guard lock(mutex_);
            text_.append(data, length);
            arrived_.notify_all();
            return !leaving_;
          });
    });
  }

  // Joining is required: destroying a thread that is still joinable ends the program.
  ~EventStreamReader() { leave(); }

  // Waits, generously, until the stream has carried `needle`.
  bool waitFor(const std::string& needle) {
    // The text is never cleared and the condition is tested before sleeping, so events that came
    // earlier count and the order of the waits doesn't matter.
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, 20s, [&] { return text_.find(needle) != std::string::npos; });
  }

  // Hangs up, as a closed browser tab does.
  void leave() {
    // The flag goes up first, so a piece that arrives during the stop ends the read as well. The
    // joinable check lets the destructor call this again after a test has already left.
    leaving_ = true;
    client_.stop();
    if (thread_.joinable()) thread_.join();
  }

  int status() {
    std::lock_guard lock(mutex_);
    return status_;
  }
  std::string contentType() {
    std::lock_guard lock(mutex_);
    return contentType_;
  }

 private:
  httplib::Client client_;
  std::thread thread_;
  // Atomic because leave sets it without holding the mutex.
  std::atomic<bool> leaving_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string text_;
  int status_ = 0;
  std::string contentType_;
};

TEST_F(WebServerTest, HostEventsReachEveryConnectedStream) {
  EventStreamReader first(server.port(), session());
  EventStreamReader second(server.port(), {{"Cookie", cookie()}});
  ASSERT_TRUE(first.waitFor(": connected\n\n"));
  ASSERT_TRUE(second.waitFor(": connected\n\n"));
  EXPECT_EQ(first.status(), 200);
  EXPECT_EQ(first.contentType(), "text/event-stream");

  // One event is emitted on the shell and the other through the app. Both must reach both readers,
  // whichever way the reader identified itself.
  shell.emit("notes-changed", nullptr);
  app.emit("open-note", "note-1");
  for (auto* reader : {&first, &second}) {
    EXPECT_TRUE(reader->waitFor("data: {\"event\":\"notes-changed\",\"payload\":null}\n\n"));
    EXPECT_TRUE(reader->waitFor("data: {\"event\":\"open-note\",\"payload\":\"note-1\"}\n\n"));
  }
  // An idle stream carries comment lines, which keep it open and find clients that left.
  EXPECT_TRUE(first.waitFor(": keep-alive\n\n"));
}

TEST_F(WebServerTest, AStreamWhoseClientLeftIsForgotten) {
  {
    EventStreamReader reader(server.port(), session());
    ASSERT_TRUE(reader.waitFor(": connected\n\n"));
    EXPECT_EQ(shell.events().subscriberCount(), 1u);
  }
  // The inner scope's end hung up the reader, but the server notices on its own threads, so the
  // count is polled.
  EXPECT_TRUE(eventually([&] { return shell.events().subscriberCount() == 0; }));
}

TEST_F(WebServerTest, QuitStopsTheServerAndEndsItsStreams) {
  EventStreamReader reader(server.port(), session());
  ASSERT_TRUE(reader.waitFor(": connected\n\n"));
  ASSERT_EQ(call("GetVersion", nlohmann::json::array())["ok"], true);

  shell.quit();
  // Returns once the server has stopped, so the checks below need no polling.
  server.wait();
  reader.leave();
  EXPECT_EQ(shell.events().subscriberCount(), 0u);
  auto after = client().Get("/", session());
  EXPECT_FALSE(after);
}

// Browser tests pick their files and folders through this path.
TEST(WebShell, ATestDialogPathAnswersEveryDialog) {
  // The given path answers all three dialogs. Without it they return empty text, as the next test
  // shows.
  WebShell shell({}, "/tmp/chosen");
  EXPECT_EQ(shell.saveFileDialog({}), "/tmp/chosen");
  EXPECT_EQ(shell.openFileDialog({}), "/tmp/chosen");
  EXPECT_EQ(shell.folderDialog({}), "/tmp/chosen");
}

TEST(WebShell, KeepsAPlausibleWindowAndHostsNoDialogs) {
  // The first four values come back as size and position. The maximised state is not taken over,
  // even though the settings ask for it.
  WebShell shell(AppSettings{900, 700, 10, 20, true, true});
  EXPECT_EQ(shell.size(), (Size{900, 700}));
  EXPECT_EQ(shell.position(), (Point{10, 20}));
  EXPECT_FALSE(shell.isMaximised());  // start-up maximises it, as it would a window

  shell.maximise();
  shell.setSize({400, 300});
  shell.setPosition({5, 6});
  shell.setFullScreen(true);
  shell.setAlwaysOnTop(true);
  shell.hide();
  EXPECT_TRUE(shell.isMaximised());
  EXPECT_EQ(shell.size(), (Size{400, 300}));
  EXPECT_EQ(shell.position(), (Point{5, 6}));
  EXPECT_TRUE(shell.isFullScreen());
  EXPECT_TRUE(shell.isAlwaysOnTop());
  EXPECT_FALSE(shell.isVisible());

  EXPECT_EQ(shell.saveFileDialog({}), "");
  EXPECT_EQ(shell.openFileDialog({}), "");
  EXPECT_EQ(shell.folderDialog({}), "");
  auto clip = shell.clipboardText();
  ASSERT_FALSE(clip.ok());
  EXPECT_EQ(clip.error().message, "no clipboard in the browser host");
  shell.quit();  // without a server, nothing to stop
}

}  // namespace
}  // namespace corvella
