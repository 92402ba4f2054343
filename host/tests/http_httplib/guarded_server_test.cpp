#include "http/httplib/guarded_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>
#include <thread>

#include "support/slow_clients.h"
#include "support/eventually.h"

namespace corvella {
namespace {

// A guarded server on a free loopback port whose /ping answers "pong".
class GuardedServerTest : public ::testing::Test {
 protected:
  void start(GuardedServerLimits limits) {
    server_ = std::make_unique<GuardedServer>(limits);
    server_->Get("/ping", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("pong", "text/plain");
    });
    port_ = server_->bindLoopback(0);
    ASSERT_GT(port_, 0);
    serving_ = std::thread([this] { server_->listen_after_bind(); });
    ASSERT_TRUE(testing::eventually([this] { return server_->is_running(); }));
  }
  void TearDown() override {
    if (!server_) return;
    server_->stop();
    serving_.join();
  }
  // Opens a connection and sends `part` of a head; -1 when that failed.
  int sendPart(const std::string& part) {
    const int fd = testing::connectTo(port_);
    if (fd >= 0 &&
        ::send(fd, part.data(), part.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(part.size())) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  std::string ping() {
    httplib::Client client("127.0.0.1", port_);
    auto res = client.Get("/ping");
    return res ? res->body : "no answer: " + httplib::to_string(res.error());
  }

  std::unique_ptr<GuardedServer> server_;
  std::thread serving_;
  int port_ = 0;
};

TEST_F(GuardedServerTest, AFullWaitingRoomDropsTheConnectionWaitingLongest) {
  start({.workers = 1, .headDeadline = std::chrono::seconds(60), .maxWaiting = 2});
  const int oldest = sendPart("GET /ping HTTP/1.1\r\n");
  ASSERT_GE(oldest, 0);
  const int next = sendPart("GET /ping HTTP/1.1\r\n");
  ASSERT_GE(next, 0);
  const int newest = sendPart("GET /ping HTTP/1.1\r\n");
  ASSERT_GE(newest, 0);
  const std::string answer = testing::readUntilClosed(oldest);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
  // A complete request still gets through while two slow ones wait.
  EXPECT_EQ(ping(), "pong");
  for (int fd : {oldest, next, newest}) ::close(fd);
}

TEST_F(GuardedServerTest, AHeadOverTheCapIsRefused) {
  start({.workers = 1, .maxHeadBytes = 1024});
  const int fd = sendPart("GET /ping HTTP/1.1\r\nX-Long: " + std::string(4096, 'a'));
  ASSERT_GE(fd, 0);
  const std::string answer = testing::readUntilClosed(fd);
  ::close(fd);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 431")) << answer;
}

TEST_F(GuardedServerTest, AnswersOneRequestPerConnection) {
  start({.workers = 1});
  // Two requests sent at once: the first is answered and the connection closed.
  const int fd =
      sendPart("GET /ping HTTP/1.1\r\nHost: x\r\n\r\nGET /ping HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_GE(fd, 0);
  const std::string answer = testing::readUntilClosed(fd);
  ::close(fd);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
}

}  // namespace
}  // namespace corvella
