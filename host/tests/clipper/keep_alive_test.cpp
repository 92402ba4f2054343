#include <string>

#include "clipper_fixture.h"
#include "support/slow_clients.h"

namespace corvella::testing {
namespace {

std::size_t answersIn(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("HTTP/1.1 "); at != std::string::npos;
       at = text.find("HTTP/1.1 ", at + 1))
    ++count;
  return count;
}

class ClipperKeepAliveTest : public ClipperTest {
 protected:
  std::string request(const std::string& method, const std::string& path, const std::string& with,
                      const std::string& body = "", bool close = false) {
    std::string head = method + " " + path + " HTTP/1.1\r\nHost: " + ourHost() +
                       "\r\nX-Corvella-Token: " + with + "\r\n";
    if (!body.empty())
      head += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n";
    if (close) head += "Connection: close\r\n";
    return head + "\r\n" + body;
  }
  // Sends `text` on one connection and answers everything until the server hangs up.
  std::string exchange(const std::string& text) {
    const int fd = connectTo(port);
    if (fd < 0) return "connect failed";
    if (::send(fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
      return "send failed";
    std::string answer = readUntilClosed(fd);
    ::close(fd);
    return answer;
  }
};

TEST_F(ClipperKeepAliveTest, AnswersTwoRequestsOnOneConnection) {
  insertNotes({{{"title", "Kept"}, {"content", "<p>x</p>"}}});
  const std::string answer = exchange(request("GET", "/notes", token) +
                                      request("GET", "/ping", token, "", /*close=*/true));
  EXPECT_EQ(answersIn(answer), 2u) << answer;
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_NE(answer.find("Kept"), std::string::npos) << answer;
  EXPECT_NE(answer.find("Keep-Alive: timeout="), std::string::npos) << answer;

  // httplib's client reuses the connection the same way.
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  const httplib::Headers headers = {{"X-Corvella-Token", token}};
  for (int i = 0; i < 3; ++i) {
    auto listed = client.Get("/notes", headers);
    ASSERT_TRUE(listed) << httplib::to_string(listed.error());
    EXPECT_EQ(listed->status, 200);
  }
}

// A request refused before its body is read ends its connection: the body,
// here a request of its own, is never answered, and neither is what follows.
TEST_F(ClipperKeepAliveTest, ARefusedRequestsBodyIsNotReadAsTheNextRequest) {
  const std::string smuggled = request("DELETE", "/notes/all", token);
  const struct Case {
    const char* what;
    std::string token, host;
  } cases[] = {{"a wrong token", "nope", ourHost()}, {"a foreign host", token, "example.com"}};
  for (const Case& c : cases) {
    std::string refused = request("POST", "/notes", c.token, smuggled);
    refused.replace(refused.find(ourHost()), ourHost().size(), c.host);
    const std::string answer = exchange(refused + request("GET", "/ping", token));
    EXPECT_EQ(answersIn(answer), 1u) << c.what << ": " << answer;
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 40")) << c.what << ": " << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.what << ": " << answer;
  }
  // A request after a refused one on a connection of its own is answered as ever.
  auto ping = send("GET", "/ping", "", Token::kNone);
  ASSERT_TRUE(ping);
  EXPECT_EQ(ping->status, 200);
}

}  // namespace
}  // namespace corvella::testing
