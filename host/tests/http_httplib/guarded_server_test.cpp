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
    // The connection's own port: two answers with the same came over one connection.
    server_->Get("/port", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::to_string(req.remote_port), "text/plain");
    });
    // Refused before its body is read, as the clipper refuses a wrong token.
    server_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
      if (req.path != "/refuse") return httplib::Server::HandlerResponse::Unhandled;
      res.status = 403;
      res.set_content("refused", "text/plain");
      return httplib::Server::HandlerResponse::Handled;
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

// How many answers a connection got, by their status lines.
std::size_t answersIn(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("HTTP/1.1 "); at != std::string::npos;
       at = text.find("HTTP/1.1 ", at + 1))
    ++count;
  return count;
}

TEST_F(GuardedServerTest, KeepsAConnectionAliveBetweenRequests) {
  start({.workers = 1});
  httplib::Client client("127.0.0.1", port_);
  client.set_keep_alive(true);
  auto first = client.Get("/port");
  auto second = client.Get("/port");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->body, second->body) << "both answers came over one connection";
  EXPECT_EQ(first->get_header_value("Connection"), "");
  EXPECT_NE(first->get_header_value("Keep-Alive").find("max=100"), std::string::npos);

  // Requests sent together are answered in order; "Connection: close" ends it.
  const int fd = sendPart(
      "GET /ping HTTP/1.1\r\nHost: x\r\n\r\nGET /ping HTTP/1.1\r\nHost: x\r\n\r\n"
      "GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  ASSERT_GE(fd, 0);
  const std::string answer = testing::readUntilClosed(fd);
  ::close(fd);
  EXPECT_EQ(answersIn(answer), 3u) << answer;
  EXPECT_NE(answer.rfind("Connection: close"), std::string::npos) << answer;
}

TEST_F(GuardedServerTest, ClosesAfterTheLastRequestAConnectionMayMake) {
  start({.workers = 1, .requestsPerConnection = 2});
  const int fd =
      sendPart(std::string("GET /ping HTTP/1.1\r\nHost: x\r\n\r\n") +
               "GET /ping HTTP/1.1\r\nHost: x\r\n\r\n" + "GET /ping HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_GE(fd, 0);
  const std::string answer = testing::readUntilClosed(fd);
  ::close(fd);
  EXPECT_EQ(answersIn(answer), 2u) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
}

TEST_F(GuardedServerTest, AnIdleConnectionIsClosedWithoutAWord) {
  start({.workers = 1, .idleTimeout = std::chrono::seconds(1)});
  const int fd = sendPart("GET /ping HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_GE(fd, 0);
  const std::string answer = testing::readUntilClosed(fd);
  ::close(fd);
  EXPECT_EQ(answersIn(answer), 1u) << answer;
  EXPECT_EQ(answer.find("408"), std::string::npos) << answer;
}

// A refused request's body holds what looks like another request: it is
// dropped when small (the connection then goes on), and closes the connection
// when larger, never answered as a request of its own.
TEST_F(GuardedServerTest, ARefusedRequestsUnreadBodyIsNeverTakenForTheNextRequest) {
  start({.workers = 1, .maxDrainBytes = 256});
  const std::string smuggled = "GET /ping HTTP/1.1\r\nHost: x\r\n\r\n";
  struct Case {
    const char* what;
    std::size_t padding;
    std::size_t answers;
  } cases[] = {{"a small body is dropped", 0, 2}, {"a large body closes", 1024, 1}};
  for (const Case& c : cases) {
    const std::string body = smuggled + std::string(c.padding, ' ');
    const int fd = sendPart(
        "POST /refuse HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body + "GET /port HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    ASSERT_GE(fd, 0);
    const std::string answer = testing::readUntilClosed(fd);
    ::close(fd);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 403")) << c.what << ": " << answer;
    EXPECT_EQ(answersIn(answer), c.answers) << c.what << ": " << answer;
    EXPECT_EQ(answer.find("pong"), std::string::npos) << c.what << ": the body was answered";
  }
}

}  // namespace
}  // namespace corvella
