#include "support/slow_clients.h"

#include <gtest/gtest.h>

#include <thread>

#include "web_fixture.h"

namespace corvella {
namespace {

using testing::WebServerTest;

TEST_F(WebServerTest, ClientsThatTrickleTheirHeadsLeaveTheServerAnswering) {
  // More than the browser host's 32 workers.
  const int count = 40;
  testing::SlowClients slow(server.port(), count,
                            "POST /api/call HTTP/1.1\r\nHost: " + hostPort("127.0.0.1") +
                                "\r\nX-Slow: and more and more and more");
  ASSERT_EQ(slow.connected(), static_cast<std::size_t>(count));
  auto cl = client();
  cl.set_read_timeout(10);
  auto res =
      cl.Post("/api/call", session(), R"({"op":"GetVersion","args":[]})", "application/json");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
}

TEST_F(WebServerTest, AHeadNotCompleteByTheDeadlineIsAnsweredAndClosed) {
  const int fd = testing::connectTo(server.port());
  ASSERT_GE(fd, 0);
  const std::string part = "GET / HTTP/1.1\r\nHost: " + hostPort("127.0.0.1") + "\r\n";
  ASSERT_EQ(::send(fd, part.data(), part.size(), MSG_NOSIGNAL), static_cast<ssize_t>(part.size()));
  const std::string answer = testing::readUntilClosed(fd);
  ::close(fd);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
}

TEST_F(WebServerTest, RefusesFromTheHeadBeforeAnyBodyIsRead) {
  const std::size_t declared = std::size_t{64} << 20;
  const std::string length = "Content-Length: " + std::to_string(declared) + "\r\n";
  const std::string host = "Host: " + hostPort("127.0.0.1") + "\r\n";
  const struct Case {
    const char* name;
    std::string head;
    const char* status;
  } cases[] = {
      {"no session", "POST /api/call HTTP/1.1\r\n" + host + length + "\r\n", "HTTP/1.1 401"},
      {"foreign host", "POST /api/call HTTP/1.1\r\nHost: attacker.example\r\n" + length + "\r\n",
       "HTTP/1.1 403"},
      {"declared over the cap",
       "POST /api/call HTTP/1.1\r\n" + host + "X-Corvella-Session: " + server.token() + "\r\n" +
           length + "\r\n",
       "HTTP/1.1 413"},
      {"a page with a body", "POST / HTTP/1.1\r\n" + host + length + "\r\n", "HTTP/1.1 401"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto exchange = testing::sendHeadThenBody(server.port(), c.head, declared);
    EXPECT_TRUE(exchange.answer.starts_with(c.status)) << exchange.answer.substr(0, 200);
    EXPECT_EQ(exchange.answer.find("<no hang-up>"), std::string::npos);
    // The loopback's socket buffers take a few MiB at most; the rest was never taken.
    EXPECT_LT(exchange.bodySent, declared);
  }
}

TEST_F(WebServerTest, ListensWithABacklogThatTakesABurst) {
  EXPECT_GE(testing::listenBacklog(server.port()), 128);
}

}  // namespace
}  // namespace corvella
