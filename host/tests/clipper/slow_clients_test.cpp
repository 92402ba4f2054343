#include "support/slow_clients.h"

#include <thread>

#include "clipper_fixture.h"

namespace corvella::testing {
namespace {

// More than the server has threads, on this machine and on a small one.
int moreThanTheWorkers() {
  return static_cast<int>(std::thread::hardware_concurrency()) + 16;
}

TEST_F(ClipperTest, ClientsThatTrickleTheirHeadsLeaveTheServerAnswering) {
  const struct Case {
    const char* name;
    std::string head;
  } cases[] = {
      {"request line", "GET /ping HTTP/1.1 and more and more and more"},
      {"headers", "POST /notes HTTP/1.1\r\nHost: " + ourHost() + "\r\nX-Slow: and more and more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SlowClients slow(port, moreThanTheWorkers(), c.head);
    ASSERT_EQ(slow.connected(), static_cast<std::size_t>(moreThanTheWorkers()));
    auto ping = send("GET", "/ping", "", Token::kNone);
    ASSERT_TRUE(ping) << httplib::to_string(ping.error());
    EXPECT_EQ(ping->status, 200);
    auto list = send("GET", "/notes");
    ASSERT_TRUE(list) << httplib::to_string(list.error());
    EXPECT_EQ(list->status, 200);
  }
}

TEST_F(ClipperTest, ListensWithABacklogThatTakesABurst) {
  // httplib's own backlog of 5 leaves a burst of extensions' requests waiting out SYN retries.
  EXPECT_GE(listenBacklog(port), 128);
}

}  // namespace
}  // namespace corvella::testing
