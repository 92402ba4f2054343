/*
 * Starts an httplib server on a free loopback port for each test and reads back, through a real
 * client, what toHttplib makes of an HttpResponse. SetUp registers the routes and the error
 * handler before it binds, then listens on thread_ and waits until the server runs; TearDown stops
 * it and joins. The tests look at headers and lengths, at whose text ends up in an error's body,
 * and at requested ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "http/httplib/httplib_bridge.h"
#include "support/eventually.h"

namespace corvella {
namespace {

// X-Kept stands for the headers beyond Content-Type: the tests look for it to see that toHttplib
// carries the whole list over.
HttpResponse answer(int status, std::string type, std::string body) {
  HttpResponse out{status, {{"Content-Type", std::move(type)}, {"X-Kept", "yes"}}, std::move(body)};
  return out;
}

// A loopback server whose every route answers through toHttplib.
class BridgeServer : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      toHttplib(answer(200, "text/javascript; charset=utf-8", std::string(200000, 'x')), res);
    });
    server_.Get("/json", [](const httplib::Request&, httplib::Response& res) {
      toHttplib(answer(200, "application/json", R"({"ok":true})"), res);
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      toHttplib(answer(404, "text/plain; charset=utf-8", "not found: /missing"), res);
    });
    server_.Get("/part", [](const httplib::Request&, httplib::Response& res) {
      // Already a partial answer: the body has only 5 bytes, while its Content-Range speaks of
      // offsets 5 to 9 of 20.
      HttpResponse part = answer(206, "text/plain", "56789");
      part.headers.emplace_back("Content-Range", "bytes 5-9/20");
      toHttplib(part, res);
    });
    // Fills only errors httplib raised itself, as the servers' own error handlers do.
    server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
      // httplib calls this for the 404 of /missing too, so without the check that route's own text
      // would be replaced.
      if (!isAnswered(res)) res.set_content("filled by the error handler", "text/plain");
    });
    useExclusivePort(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    ASSERT_TRUE(testing::eventually([this] { return server_.is_running(); }));
  }

  void TearDown() override {
    server_.stop();
    // SetUp may have ended at a failed ASSERT before the thread was started, and joining a thread
    // that never ran throws.
    if (thread_.joinable()) thread_.join();
  }

  httplib::Result get(const std::string& path) {
    httplib::Client client("127.0.0.1", port_);
    // Keeps the body as it was sent, so a compressed answer could not pass for a plain one.
    client.set_decompress(false);
    return client.Get(path, {{"Accept-Encoding", "br, gzip, deflate"}});
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(BridgeServer, AnswersGoOutUncompressedWhateverTheClientAccepts) {
  struct Case {
    const char* path;
    int status;
    const char* type;
    size_t size;
  };
  for (const Case& c : {Case{"/big", 200, "text/javascript; charset=utf-8", 200000},
                        Case{"/json", 200, "application/json", 11},
                        Case{"/missing", 404, "text/plain; charset=utf-8", 19}}) {
    SCOPED_TRACE(c.path);
    auto res = get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_FALSE(res->has_header("Content-Encoding"));
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
    EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(c.size));
    EXPECT_EQ(res->get_header_value("X-Kept"), "yes");
    EXPECT_EQ(res->body.size(), c.size);
  }
}

TEST_F(BridgeServer, ErrorHandlersFillOnlyWhatNoHandlerAnswered) {
  auto ours = get("/missing");
  ASSERT_TRUE(ours);
  EXPECT_EQ(ours->body, "not found: /missing");

  httplib::Client client("127.0.0.1", port_);
  auto unrouted = client.Get("/nowhere");
  ASSERT_TRUE(unrouted);
  EXPECT_EQ(unrouted->status, 404);
  EXPECT_EQ(unrouted->body, "filled by the error handler");
}

// httplib cuts requested ranges out of provided bodies itself; one that lies
// past the body must end the answer, never read beyond it (ASan watches).
TEST_F(BridgeServer, ARangePastTheBodyReadsNothingBeyondIt) {
  httplib::Client client("127.0.0.1", port_);
  auto inside = client.Get("/json", {{"Range", "bytes=1-4"}});
  ASSERT_TRUE(inside);
  // Offsets 1 to 4 of {"ok":true} are the four characters "ok" with their quotes.
  EXPECT_EQ(inside->body, R"("ok")");

  for (const char* range : {"bytes=5-9", "bytes=3-100", "bytes=11-"}) {
    SCOPED_TRACE(range);
    auto res = client.Get("/part", {{"Range", range}});
    // A failed request is accepted as well; an answer that does arrive may hold at most the 5
    // bytes of "56789" and no zero byte.
    if (res) EXPECT_LE(res->body.size(), 5u);
    if (res) EXPECT_EQ(res->body.find('\0'), std::string::npos);
  }
}

}  // namespace
}  // namespace corvella
