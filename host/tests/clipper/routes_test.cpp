/*
 * Checks the rules that decide a request's answer before a note is touched: host, path, token, id,
 * method, body size and the app lock. Most cases are rows of a table sent through the fixture's
 * client and compared with the exact status and body. Requests that need control over the raw
 * bytes, such as one with no Host or one whose body is never read, go over plain sockets with
 * rawExchange and sendUnread. Where a refusal must leave the database alone, the test ends by
 * counting the notes.
 */
#include "clipper_fixture.h"

#include "applock/app_lock.h"

namespace corvella::testing {
namespace {

// Bodies are compared byte for byte, so the closing newline is part of each expected answer.
constexpr const char* kPing = "{\"app\":\"Corvella Desktop\",\"version\":\"1.0.0\"}\n";
constexpr const char* kInvalidToken = "{\"error\":\"invalid token\"}\n";
constexpr const char* kNotAllowed = "{\"error\":\"method not allowed\"}\n";
constexpr const char* kNotFound = "{\"error\":\"not found\"}\n";
constexpr const char* kBadJson = "{\"error\":\"bad json\"}\n";
// Plain text for paths outside the clipper's routes, sent without CORS headers. kNotFound is the
// JSON answer of a known route whose id is empty, nested or unknown.
constexpr const char* kRouterNotFound = "404 page not found\n";

// One request and the answer it must get, shared by the route table and the app lock test. The
// pointers own nothing, so a path built at run time, such as note.c_str(), needs its string to
// outlive the table.
struct RouteCase {
  const char* name;
  const char* method;
  const char* path;
  Token token;
  const char* body;
  int status;
  const char* answer;  // the exact body expected
  bool cors;
};

// Cases that break two rules at once fix the order of the checks. GET /notes/ without a token is
// 401, so the token comes before the id; DELETE /notes/ with the right token is 404 and not 405,
// so the id comes before the method. Preflights and /ping ask for no token.
TEST_F(ClipperTest, AnswersEveryRouteAsItsTableSays) {
  // JSON that parses can still be "bad json": an array, or a title of 5, is refused like broken
  // text. For an unknown note, append answers 404 because it needs the old text, while content
  // answers 200.
  const RouteCase cases[] = {
      {"ping needs no token", "GET", "/ping", Token::kNone, "", 200, kPing, true},
      {"ping answers any method", "POST", "/ping", Token::kNone, "{}", 200, kPing, true},
      {"ping ignores a wrong token", "DELETE", "/ping", Token::kWrong, "", 200, kPing, true},
      {"preflight of the list", "OPTIONS", "/notes", Token::kNone, "", 204, "", true},
      {"preflight of a note", "OPTIONS", "/notes/abc", Token::kNone, "", 204, "", true},
      {"preflight of ping", "OPTIONS", "/ping", Token::kNone, "", 204, "", true},
      {"list without a token", "GET", "/notes", Token::kNone, "", 401, kInvalidToken, true},
      {"list with a wrong token", "GET", "/notes", Token::kWrong, "", 401, kInvalidToken, true},
      {"list with a same-length wrong token", "GET", "/notes", Token::kWrongSameLength, "", 401,
       kInvalidToken, true},
      {"create without a token", "POST", "/notes", Token::kNone, "{}", 401, kInvalidToken, true},
      {"note without a token", "GET", "/notes/abc", Token::kNone, "", 401, kInvalidToken, true},
      {"empty id without a token", "GET", "/notes/", Token::kNone, "", 401, kInvalidToken, true},
      {"empty list", "GET", "/notes", Token::kRight, "", 200, "[]\n", true},
      {"list refuses PUT", "PUT", "/notes", Token::kRight, "{}", 405, kNotAllowed, true},
      {"list refuses DELETE", "DELETE", "/notes", Token::kRight, "", 405, kNotAllowed, true},
      {"list refuses PATCH", "PATCH", "/notes", Token::kRight, "{}", 405, kNotAllowed, true},
      {"note refuses POST", "POST", "/notes/abc", Token::kRight, "{}", 405, kNotAllowed, true},
      {"note refuses DELETE", "DELETE", "/notes/abc", Token::kRight, "", 405, kNotAllowed, true},
      {"nested id", "GET", "/notes/abc/def", Token::kRight, "", 404, kNotFound, true},
      {"empty id", "GET", "/notes/", Token::kRight, "", 404, kNotFound, true},
      {"empty id before the method", "DELETE", "/notes/", Token::kRight, "", 404, kNotFound, true},
      {"nested id before the method", "PUT", "/notes/a/b", Token::kRight, "{}", 404, kNotFound,
       true},
      {"unknown note", "GET", "/notes/missing", Token::kRight, "", 404, kNotFound, true},
      {"append to an unknown note", "PATCH", "/notes/missing", Token::kRight,
       "{\"append\":\"x\"}", 404, kNotFound, true},
      {"content for an unknown note", "PATCH", "/notes/missing", Token::kRight,
       "{\"content\":\"x\"}", 200, "{\"success\":true}\n", true},
      {"create from broken JSON", "POST", "/notes", Token::kRight, "{\"title\":", 400, kBadJson,
       true},
      {"create from an array", "POST", "/notes", Token::kRight, "[{\"title\":\"a\"}]", 400,
       kBadJson, true},
      {"create with a numeric title", "POST", "/notes", Token::kRight, "{\"title\":5}", 400,
       kBadJson, true},
      {"create from no body", "POST", "/notes", Token::kRight, "", 400, kBadJson, true},
      {"update from broken JSON", "PATCH", "/notes/abc", Token::kRight, "nope", 400, kBadJson,
       true},
      {"update with neither member", "PATCH", "/notes/abc", Token::kRight, "{}", 400,
       "{\"error\":\"content or append required\"}\n", true},
      {"update with both null", "PATCH", "/notes/abc", Token::kRight,
       "{\"content\":null,\"append\":null}", 400, "{\"error\":\"content or append required\"}\n",
       true},
      {"unknown path", "GET", "/other", Token::kRight, "", 404, kRouterNotFound, false},
      {"unknown path preflight", "OPTIONS", "/other", Token::kNone, "", 404, kRouterNotFound,
       false},
      {"root", "GET", "/", Token::kNone, "", 404, kRouterNotFound, false},
      {"ping with a suffix", "GET", "/ping/x", Token::kNone, "", 404, kRouterNotFound, false},
      {"list with a suffix", "GET", "/notesx", Token::kRight, "", 404, kRouterNotFound, false},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto response = send(c.method, c.path, c.body, c.token);
    ASSERT_TRUE(response) << httplib::to_string(response.error());
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->body, c.answer);
    EXPECT_EQ(hasCorsHeaders(*response), c.cors);
    // A 204 has no body and so no type to check, and the router's own 404 is not JSON.
    if (c.cors && c.status != 204) {
      EXPECT_EQ(response->get_header_value("Content-Type"), "application/json");
    }
  }
}

TEST_F(ClipperTest, RefusesAForeignHostBeforeAnythingElse) {
  const std::string p = std::to_string(port);
  struct Case {
    std::string host;
    int status;
  } cases[] = {
      {"127.0.0.1:" + p, 200},
      {"localhost:" + p, 200},
      {"LocalHost:" + p, 200},
      {"evil.example:" + p, 403},
      {"127.0.0.1", 403},
      {"localhost", 403},
      {"127.0.0.1:" + std::to_string(port + 1), 403},
      {"127.0.0.1:" + p + "0", 403},
      {"127.0.0.2:" + p, 403},
      {"[::1]:" + p, 403},
      {"localhost.evil.example:" + p, 403},
      {"x127.0.0.1:" + p, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    auto response = send("GET", "/notes", "", Token::kRight, c.host);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    if (c.status == 403) {
      EXPECT_EQ(response->body, "{\"error\":\"forbidden host\"}\n");
      // Without these headers a browser keeps the answer from the script of a page on another
      // origin.
      EXPECT_FALSE(hasCorsHeaders(*response));
    }
  }

  // A rebound page holding a stolen token still writes nothing.
  auto write = send("POST", "/notes", R"({"title":"t","content":"c"})", Token::kRight,
                    "evil.example:" + p);
  ASSERT_TRUE(write);
  EXPECT_EQ(write->status, 403);
  EXPECT_EQ(app.db()->scalar("SELECT COUNT(*) FROM notes").value(), 0);
  EXPECT_TRUE(eventNames().empty());
}

TEST_F(ClipperTest, RefusesARequestWithoutHost) {
  // HTTP/1.0 lets a client leave Host out; httplib's client always sends it, so speak by hand.
  const std::string answer = rawExchange(port, "GET /ping HTTP/1.0\r\n\r\n");
  // The status line says HTTP/1.1 although the request was 1.0.
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 403")) << answer;
}

// Sends a request head declaring a 32 MiB body and then the body itself, while
// reading the answer; answers what came back and how much of the body the
// server took before it hung up.
struct Refusal {
  std::string answer;
  // Counts bytes the kernel accepted from the sender, including those still in socket buffers, so
  // it is an upper limit on what the server read.
  std::size_t bodySent = 0;
};

// Sending and reading run at the same time, so an early answer is picked up while the body is
// still going out. The writer thread changes only bodySent and the calling thread only answer, and
// the result is returned after the join, so the two need no lock.
Refusal sendUnread(int port, const std::string& head) {
  Refusal out;
  // A server that waits for the body fails the test (the read gives up) instead of hanging it.
  int fd = connectTo(port);
  // The text matches no status line, so the caller's check fails and prints the reason.
  if (fd < 0) return {"connect failed"};
  std::thread writer([fd, &head, &out] {
    if (::send(fd, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size())) return;
    const std::string chunk(1 << 16, 'x');
    while (out.bodySent < kClipperMaxBody) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
      // would end the whole test program.
      ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (n <= 0) break;  // the server hung up
      out.bodySent += static_cast<std::size_t>(n);
    }
  });
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) out.answer.append(buffer, n);
  // recv gives 0 when the server closes in order and a negative value on a timeout or a reset. The
  // mark lets a test tell the two apart after the answer has been collected.
  if (n < 0) out.answer += "\n<no hang-up>";
  ::shutdown(fd, SHUT_RDWR);
  // The shutdown above wakes a writer still blocked in send; without it this join could wait
  // forever. The descriptor is closed only after the join, so its number cannot be reused while
  // the thread still sends on it.
  writer.join();
  ::close(fd);
  return out;
}

TEST_F(ClipperTest, RefusesWithoutReadingTheBody) {
  // Exactly the cap, which is still allowed, so none of these refusals can be due to size.
  const std::string length = "Content-Length: " + std::to_string(kClipperMaxBody) + "\r\n";
  struct Case {
    const char* name;
    std::string head;
    const char* status;
  } cases[] = {
      {"no token", "POST /notes HTTP/1.1\r\nHost: " + ourHost() + "\r\n" + length + "\r\n",
       "HTTP/1.1 401"},
      {"wrong token", "PATCH /notes/abc HTTP/1.1\r\nHost: " + ourHost() +
                          "\r\nX-Corvella-Token: nope\r\n" + length + "\r\n",
       "HTTP/1.1 401"},
      {"path not ours", "POST /upload HTTP/1.1\r\nHost: " + ourHost() + "\r\nX-Corvella-Token: " +
                            token + "\r\n" + length + "\r\n",
       "HTTP/1.1 404"},
      {"foreign host", "POST /notes HTTP/1.1\r\nHost: evil.example:" + std::to_string(port) +
                           "\r\n" + length + "\r\n",
       "HTTP/1.1 403"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Refusal refusal = sendUnread(port, c.head);
    EXPECT_TRUE(refusal.answer.starts_with(c.status)) << refusal.answer.substr(0, 200);
    // The unread body is still on its way, so the connection cannot carry another request and has
    // to be closed.
    EXPECT_NE(refusal.answer.find("Connection: close"), std::string::npos) << refusal.answer;
    EXPECT_EQ(refusal.answer.find("<no hang-up>"), std::string::npos);
    // The loopback's socket buffers take a few MiB at most; the rest was never taken.
    EXPECT_LT(refusal.bodySent, kClipperMaxBody);
  }
  EXPECT_EQ(app.db()->scalar("SELECT COUNT(*) FROM notes").value(), 0);
}

// Host and token are right in each case, so the size is the only ground for refusal. The cap is 32
// MiB, or 33554432 bytes, and the head declares 33554433. It holds for /ping as well, which has no
// use for a body.
TEST_F(ClipperTest, RefusesADeclaredBodyOverTheCapBeforeReadingIt) {
  const std::string length = "Content-Length: " + std::to_string(kClipperMaxBody + 1) + "\r\n";
  struct Case {
    const char* name;
    const char* method;
    const char* path;
  } cases[] = {
      {"create", "POST", "/notes"},
      {"update", "PATCH", "/notes/abc"},
      {"ping", "POST", "/ping"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Refusal refusal =
        sendUnread(port, std::string(c.method) + " " + c.path + " HTTP/1.1\r\nHost: " + ourHost() +
                             "\r\nX-Corvella-Token: " + token +
                             "\r\nContent-Type: application/json\r\n" + length + "\r\n");
    EXPECT_TRUE(refusal.answer.starts_with("HTTP/1.1 413")) << refusal.answer.substr(0, 200);
    EXPECT_NE(refusal.answer.find("Content-Type: application/json"), std::string::npos);
    EXPECT_NE(refusal.answer.find("Access-Control-Allow-Origin: *"), std::string::npos);
    // A blank line ends the head, so the body starts 4 characters after this position.
    const auto body = refusal.answer.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    // value() falls back to an empty string when the member is missing, so a wrong body fails the
    // comparison instead of throwing.
    EXPECT_EQ(nlohmann::json::parse(refusal.answer.substr(body + 4)).value("error", ""),
              "request body too large (limit 32 MiB)");
    // Refused from the head alone: the body was not waited for.
    EXPECT_LT(refusal.bodySent, kClipperMaxBody);
  }
  EXPECT_EQ(app.db()->scalar("SELECT COUNT(*) FROM notes").value(), 0);
}

TEST_F(ClipperTest, CapsChunkedBodiesAsTheyArrive) {
  // Without a Content-Length the size is known only while reading; the cap still holds.
  std::string request = "POST /notes HTTP/1.1\r\nHost: " + ourHost() +
                        "\r\nX-Corvella-Token: " + token +
                        "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  constexpr std::size_t kChunk = 1 << 20;
  const std::string chunk(kChunk, 'x');
  char size[32];
  // Each chunk is led by its length in hex, here "100000" for 1 MiB.
  std::snprintf(size, sizeof size, "%zx\r\n", kChunk);
  // The bound is inclusive: sent runs from 0 to 32 MiB in steps of 1 MiB, which makes 33 chunks
  // and puts the body one chunk over the cap.
  for (std::size_t sent = 0; sent <= kClipperMaxBody; sent += kChunk)
    request += size + chunk + "\r\n";
  request += "0\r\n\r\n";
  const std::string answer = rawExchange(port, request);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer.substr(0, 200);
  EXPECT_NE(answer.find("request body too large"), std::string::npos);
  EXPECT_EQ(app.db()->scalar("SELECT COUNT(*) FROM notes").value(), 0);
}

// The note is made while the app is open, so the read and append cases name a note that exists and
// their 423 can only come from the lock.
TEST_F(ClipperTest, WhileTheAppLockHoldsNothingIsReadOrWritten) {
  auto made = send("POST", "/notes", R"({"title":"Before","content":"<p>secret</p>"})");
  ASSERT_EQ(made->status, 201);
  auto body = nlohmann::json::parse(made->body);
  // Takes the id from either an array of rows or a single object.
  const std::string id = (body.is_array() ? body[0] : body)["id"];
  const std::string note = "/notes/" + id;
  ASSERT_TRUE(SetAppLockPassword("", "pw").ok());
  app.lockOpened = false;  // a new run: the lock is set and not answered

  constexpr const char* kLocked = "{\"error\":\"Corvella is locked\"}\n";
  // The lock is checked after the token, so a caller with a wrong token gets 401 and is not told
  // that the app is locked. /ping needs neither.
  const RouteCase cases[] = {
      {"list", "GET", "/notes", Token::kRight, "", 423, kLocked, true},
      {"read", "GET", note.c_str(), Token::kRight, "", 423, kLocked, true},
      {"create", "POST", "/notes", Token::kRight, R"({"title":"x"})", 423, kLocked, true},
      {"append", "PATCH", note.c_str(), Token::kRight, R"({"append":"x"})", 423, kLocked, true},
      {"ping still answers", "GET", "/ping", Token::kNone, "", 200, kPing, true},
      {"the token is checked first", "GET", "/notes", Token::kWrong, "", 401, kInvalidToken, true},
  };
  for (const auto& c : cases) {
    auto answer = send(c.method, c.path, c.body, c.token);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->status, c.status) << c.name;
    EXPECT_EQ(answer->body, c.answer) << c.name;
    EXPECT_EQ(answer->has_header("Access-Control-Allow-Origin"), c.cors) << c.name;
  }
  // Still the one note made at the start: the refused create added nothing.
  EXPECT_EQ(app.db()->scalar("SELECT count(*) FROM notes").value(), 1);

  // Opening the lock takes effect on the next request, with no restart of the server.
  app.lockOpened = true;
  EXPECT_EQ(send("GET", note)->status, 200);
}

}  // namespace
}  // namespace corvella::testing
