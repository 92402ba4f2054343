/*
 * Checks which requests the browser host lets through to its pages and API. A request needs the
 * session token, as a cookie or a header, and also a host and origin that belong to this server; a
 * missing session gives 401 and a foreign source 403. The token may arrive once in the address,
 * where it is exchanged for a cookie and removed by a redirect.
 */
#include <gtest/gtest.h>

#include "shell/web/host_script.h"
#include "web_fixture.h"

namespace corvella {
namespace {

using testing::WebServerTest;

TEST_F(WebServerTest, RequestsWithoutTheSessionOrFromElsewhereAreRefused) {
  struct Case {
    const char* name;
    const char* method;
    std::string path;
    httplib::Headers headers;
    std::string body;
    int status;
    std::string text;  // what the plain-text answer begins with
  };
  const std::string token = server.token();
  // Has the real token's length, so the refusal comes from the contents. The "short token" row
  // covers a wrong length.
  const std::string wrong(token.size(), '0');
  // Rows that send this origin also send the matching Host, because the client would otherwise
  // name the host it connected to.
  const std::string ownOrigin = "http://" + hostPort("localhost");
  const std::string call = R"({"op":"GetVersion","args":[]})";
  // The 403 rows carry a valid token or cookie, so only the host, origin or fetch site can be the
  // cause. The cookie's name contains the port because browsers share cookies between ports of one
  // host; they also call such ports same-site, which is why same-site is refused on the API. A
  // cross-site visit to "/" passes, since following a link to the page is allowed. The large body
  // is one byte over the cap.
  const Case cases[] = {
      {"no session", "GET", "/", {}, "", 401, "unauthorised"},
      {"wrong cookie", "GET", "/", {{"Cookie", "corvella-session-" + std::to_string(server.port()) + "=" + wrong}}, "", 401, "unauthorised"},
      {"cookie of another port", "GET", "/", {{"Cookie", "corvella-session-1=" + token}}, "", 401, "unauthorised"},
      {"wrong header", "POST", "/api/call", {{"X-Corvella-Session", wrong}}, call, 401, "unauthorised"},
      {"short token", "POST", "/api/call", {{"X-Corvella-Session", token.substr(1)}}, call, 401, "unauthorised"},
      {"wrong token in the query", "GET", "/?token=" + wrong, {}, "", 401, "unauthorised"},
      {"events without session", "GET", "/api/events", {}, "", 401, "unauthorised"},
      {"script without session", "GET", "/api/host.js", {}, "", 401, "unauthorised"},
      {"rebound host name", "GET", "/", {{"Host", hostPort("attacker.example")}, {"Cookie", cookie()}}, "", 403, "forbidden"},
      {"right name, other port", "GET", "/", {{"Host", "127.0.0.1:1"}, {"X-Corvella-Session", token}}, "", 403, "forbidden"},
      {"foreign host with the token query", "GET", "/?token=" + token, {{"Host", hostPort("attacker.example")}}, "", 403, "forbidden"},
      {"foreign origin", "POST", "/api/call", {{"Origin", "http://attacker.example"}, {"X-Corvella-Session", token}}, call, 403, "forbidden"},
      {"origin of another port", "POST", "/api/call", {{"Origin", "http://127.0.0.1:1"}, {"X-Corvella-Session", token}}, call, 403, "forbidden"},
      {"opaque origin", "POST", "/api/call", {{"Origin", "null"}, {"X-Corvella-Session", token}}, call, 403, "forbidden"},
      {"oversized body", "POST", "/api/call", {{"X-Corvella-Session", token}}, std::string(kBodyCap + 1, 'x'), 413, "request body too large"},
      {"own origin by name", "POST", "/api/call", {{"Origin", ownOrigin}, {"Host", hostPort("localhost")}, {"Cookie", cookie()}}, call, 200, ""},
      {"no origin", "POST", "/api/call", {{"X-Corvella-Session", token}}, call, 200, ""},
      {"call from another loopback port", "POST", "/api/call", {{"Sec-Fetch-Site", "same-site"}, {"Cookie", cookie()}}, call, 403, "forbidden"},
      {"script for another loopback page", "GET", "/api/host.js", {{"Sec-Fetch-Site", "same-site"}, {"Cookie", cookie()}}, "", 403, "forbidden"},
      {"events for another origin", "GET", "/api/events", {{"Origin", "http://127.0.0.1:1"}, {"Cookie", cookie()}}, "", 403, "forbidden"},
      {"call from a foreign site", "POST", "/api/call", {{"Sec-Fetch-Site", "cross-site"}, {"X-Corvella-Session", token}}, call, 403, "forbidden"},
      {"call from the own page", "POST", "/api/call", {{"Sec-Fetch-Site", "same-origin"}, {"Origin", ownOrigin}, {"Host", hostPort("localhost")}, {"Cookie", cookie()}}, call, 200, ""},
      {"script for the own page", "GET", "/api/host.js", {{"Sec-Fetch-Site", "same-origin"}, {"Cookie", cookie()}}, "", 200, std::string(hostScript())},
      {"a page opened from elsewhere", "GET", "/", {{"Sec-Fetch-Site", "cross-site"}, {"Cookie", cookie()}}, "", 200, ""},
  };
  for (const auto& c : cases) {
    // A new client for each row, so no connection carries over from one case to the next.
    auto cl = client();
    auto res = std::string(c.method) == "GET" ? cl.Get(c.path, c.headers)
                                              : cl.Post(c.path, c.headers, c.body, "application/json");
    ASSERT_TRUE(res) << c.name << ": " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, c.status) << c.name;
    // Every text starts with an empty string, so rows with empty text check the status alone. The
    // host script row gives the whole script as the expected beginning.
    EXPECT_TRUE(res->body.starts_with(c.text)) << c.name << ": " << res->body;
    // Refusals are plain text and not the JSON that operations answer with, so the type is checked
    // for them only.
    if (c.status != 200) {
      EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; charset=utf-8") << c.name;
    }
  }
}

TEST_F(WebServerTest, TheTokenInTheAddressBecomesACookieAndLeavesTheAddress) {
  // The token stands between two other parameters, to show that only it is cut out and that the
  // rest keep their order.
  auto res = client().Get("/dashboard?note=n1&token=" + server.token() + "&folder=f");
  ASSERT_TRUE(res);
  // The redirect itself is examined. A client that followed it would show the target page's answer
  // here, without the Location and the new cookie.
  EXPECT_EQ(res->status, 302);
  EXPECT_EQ(res->get_header_value("Location"), "/dashboard?note=n1&folder=f");
  const std::string setCookie = res->get_header_value("Set-Cookie");
  // The semicolon marks the end of the value, so a longer value that begins with the token would
  // not match.
  EXPECT_TRUE(setCookie.starts_with(cookie() + ";")) << setCookie;
  // HttpOnly keeps the cookie from scripts in the page, and SameSite=Strict makes the browser
  // leave it off requests that come from other sites.
  EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos) << setCookie;
  EXPECT_NE(setCookie.find("SameSite=Strict"), std::string::npos) << setCookie;

  auto bare = client().Get("/?token=" + server.token());
  ASSERT_TRUE(bare);
  // With no other parameter the question mark goes too, leaving "/" and not "/?".
  EXPECT_EQ(bare->get_header_value("Location"), "/");

  // The cookie alone now opens everything, the host script included.
  auto script = client().Get("/api/host.js", {{"Cookie", "theme=dark; " + cookie()}});
  // The session cookie was sent after an unrelated one, so it has to be found anywhere in the
  // Cookie header and not just at its start.
  ASSERT_TRUE(script);
  EXPECT_EQ(script->status, 200);
  EXPECT_NE(script->body.find("window.corvellaHost"), std::string::npos);
}

}  // namespace
}  // namespace corvella
