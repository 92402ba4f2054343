#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "clipper/clipper_server.h"
#include "clipper/clipper_token.h"
#include "dbapi/bridge.h"
#include "support/app_fixture.h"
#include "support/slow_clients.h"

namespace corvella::testing {

// Which X-Corvella-Token a request carries.
enum class Token { kNone, kRight, kWrong, kWrongSameLength };

// An App with a real database and the clipper served over real HTTP on a free loopback port.
class ClipperTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto bound = server.bind(0);
    ASSERT_TRUE(bound.ok()) << bound.error().message;
    port = *bound;
    serving = std::thread([this] { (void)server.serve(); });
    token = GetClipperToken();
  }
  void TearDown() override {
    server.stop();
    if (serving.joinable()) serving.join();
  }

  std::string ourHost() const { return "127.0.0.1:" + std::to_string(port); }

  // The titles GET /notes lists, in its order; none when it does not answer 200.
  std::vector<std::string> listedTitles() {
    auto response = send("GET", "/notes");
    std::vector<std::string> out;
    if (response && response->status == 200)
      for (const auto& note : nlohmann::json::parse(response->body)) out.push_back(note["title"]);
    return out;
  }

  httplib::Result send(const std::string& method, const std::string& path,
                       const std::string& body = "", Token with = Token::kRight,
                       const std::string& host = "") {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    request.set_header("Host", host.empty() ? ourHost() : host);
    if (!body.empty()) request.set_header("Content-Type", "application/json");
    switch (with) {
      case Token::kNone: break;
      case Token::kRight: request.set_header("X-Corvella-Token", token); break;
      case Token::kWrong: request.set_header("X-Corvella-Token", "nope"); break;
      case Token::kWrongSameLength:
        request.set_header("X-Corvella-Token", std::string(token.size(), 'f'));
        break;
    }
    httplib::Client client("127.0.0.1", port);
    return client.send(request);
  }

  // Stores notes through the bridge and answers their rows.
  nlohmann::json insertNotes(const nlohmann::json& rows) {
    auto stored = QueryBridge(*app.db(), clock).insert("notes", *readRows(rows));
    EXPECT_TRUE(stored.ok()) << stored.error().message;
    return stored.ok() ? nlohmann::json(*stored) : nlohmann::json::array();
  }

  std::string storedContent(const std::string& id) {
    auto rows = queryRows(*app.db(), "SELECT content FROM notes WHERE id = ?", {id});
    return rows.ok() && !rows->empty() ? rows->front().value("content", "") : "<missing>";
  }

  ClipperServer server{app};
  std::thread serving;
  int port = 0;
  std::string token;
};

// Sends raw bytes to 127.0.0.1:port on one thread while reading the whole answer on
// this one, so a server that answers before the request is all sent is still heard.
inline std::string rawExchange(int port, const std::string& request) {
  int fd = connectTo(port);
  if (fd < 0) return "connect failed";
  std::thread writer([fd, &request] {
    for (std::size_t done = 0; done < request.size();) {
      ssize_t n = ::send(fd, request.data() + done, request.size() - done, MSG_NOSIGNAL);
      if (n <= 0) break;  // the server may hang up once it has answered
      done += static_cast<std::size_t>(n);
    }
  });
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, n);
  ::shutdown(fd, SHUT_RDWR);
  writer.join();
  ::close(fd);
  return answer;
}

inline bool hasCorsHeaders(const httplib::Response& response) {
  return response.get_header_value("Access-Control-Allow-Origin") == "*" &&
         response.get_header_value("Access-Control-Allow-Methods") == "GET, POST, PATCH, OPTIONS" &&
         response.get_header_value("Access-Control-Allow-Headers") == "Content-Type, X-Corvella-Token";
}

}  // namespace corvella::testing
