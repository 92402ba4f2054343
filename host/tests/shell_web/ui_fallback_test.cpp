#include <gtest/gtest.h>

#include "embedded_ui/embedded_files.h"
#include "shell/web/host_script.h"
#include "web_fixture.h"

namespace corvella {
namespace {

using nlohmann::json;
using testing::WebServerTest;

TEST(InjectHostScript, PutsTheScriptFirstInsideHead) {
  const std::string tag = R"(<script src="/api/host.js"></script>)";
  struct Case {
    std::string html;
    std::string expected;
  };
  const Case cases[] = {
      {"<html><head><title>x</title></head></html>",
       "<html><head>" + tag + "<title>x</title></head></html>"},
      {"<!doctype html><HTML><HEAD lang=\"en\">\n<meta charset=\"UTF-8\">",
       "<!doctype html><HTML><HEAD lang=\"en\">" + tag + "\n<meta charset=\"UTF-8\">"},
      // A header element is not the head; without a head the script follows <html>.
      {"<html><body><header>h</header></body></html>",
       "<html>" + tag + "<body><header>h</header></body></html>"},
      {"<p>bare</p>", tag + "<p>bare</p>"},
  };
  for (const auto& c : cases) EXPECT_EQ(injectHostScript(c.html), c.expected) << c.html;
}

// The UI files are compiled in only when the UI was built first.
TEST_F(WebServerTest, UiPathsGetThePageWithTheHostScript) {
  const EmbeddedFile* index = findEmbedded("/index.html");
  for (const char* path : {"/", "/dashboard"}) {
    auto res = client().Get(path, {{"Cookie", cookie()}});
    ASSERT_TRUE(res) << path;
    if (!index) {
      EXPECT_EQ(res->status, 404) << path;
      continue;
    }
    EXPECT_EQ(res->status, 200) << path;
    EXPECT_TRUE(res->get_header_value("Content-Type").starts_with("text/html")) << path;
    EXPECT_EQ(res->body, injectHostScript(index->bytes)) << path;
  }
}

TEST_F(WebServerTest, OtherPathsFallThroughToTheAttachmentHandler) {
  // Bytes 0 to 5, stored through the operation the editor uses.
  json saved = call("SaveAttachment", {"AAECAwQF", "bin"});
  ASSERT_EQ(saved["ok"], true) << saved.dump();
  const std::string path = saved["result"];

  auto whole = client().Get(path, session());
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, std::string("\0\1\2\3\4\5", 6));

  // The handler answers the range; the transport must not cut it again.
  httplib::Headers ranged = session();
  ranged.emplace("Range", "bytes=1-3");
  auto part = client().Get(path, ranged);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, std::string("\1\2\3", 3));
  EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 1-3/6");

  for (const char* missing : {"/attachments/none.png", "/api/nope"}) {
    auto res = client().Get(missing, session());
    ASSERT_TRUE(res) << missing;
    EXPECT_EQ(res->status, 404) << missing;
  }
  auto posted = client().Post("/dashboard", session(), "", "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 404);
}

}  // namespace
}  // namespace corvella
