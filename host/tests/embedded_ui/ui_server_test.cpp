/*
 * Calls UiServer::handle directly, with no socket, and checks the status, type, body and security
 * policy of its answers. Paths that name no file get the single page, so the UI can route them
 * itself, while other methods and missing attachments get a 404. The fixture's tests need the UI
 * built in; the lock test uses only a file it writes itself.
 */
#include <gtest/gtest.h>

#include "embedded_ui/embedded_files.h"
#include "embedded_ui/ui_server.h"
#include "attachments/attachments.h"
#include "core/data_dir.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

class UiServerTest : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the bodies can use the index page
  // without checking that it exists.
  void SetUp() override {
    if (!findEmbedded("/index.html")) GTEST_SKIP() << "built without the UI (run scripts/build-ui)";
  }
  HttpResponse get(const std::string& path, const std::string& method = "GET") {
    return server.handle({method, path, {}});
  }
  // Members are built in this order and destroyed in reverse, so the temporary config is there for
  // the server's whole life.
  testing::TempConfig config;
  UiServer server;
};

TEST_F(UiServerTest, ServesTheEmbeddedFilesAndTheSinglePageForItsOwnPaths) {
  const std::string index(findEmbedded("/index.html")->bytes);
  struct Case {
    const char* method;
    const char* path;
    int status;
    const char* type;
    bool index;
  };
  // HEAD gets the same status and type as GET, but its body is not compared with the page. A
  // missing attachment must not fall back to the page.
  const Case cases[] = {
      {"GET", "/", 200, "text/html; charset=utf-8", true},
      {"GET", "/index.html", 200, "text/html; charset=utf-8", true},
      {"GET", "/dashboard", 200, "text/html; charset=utf-8", true},
      {"GET", "/some/deep/path", 200, "text/html; charset=utf-8", true},
      {"HEAD", "/dashboard", 200, "text/html; charset=utf-8", false},
      {"POST", "/dashboard", 404, "text/plain; charset=utf-8", false},
      {"GET", "/attachments/missing.png", 404, "text/plain; charset=utf-8", false},
  };
  for (const auto& c : cases) {
    auto response = get(c.path, c.method);
    EXPECT_EQ(response.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(response.header("Content-Type").value_or(""), c.type) << c.path;
    if (c.index) EXPECT_EQ(response.body, index) << c.path;
    // Every answer, the page, its files and refusals alike, keeps the page off the network.
    EXPECT_EQ(response.header("Content-Security-Policy").value_or(""), kContentSecurityPolicy) << c.path;
  }
}

TEST_F(UiServerTest, ScriptsAndStylesCarryTheirTypes) {
  // Counts the assets seen, since a loop that matched none would otherwise pass without checking
  // anything.
  int checked = 0;
  for (const auto& file : embeddedFiles()) {
    if (!file.path.starts_with("/assets/")) continue;
    auto response = get(std::string(file.path));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, file.bytes);
    if (file.path.ends_with(".js")) EXPECT_EQ(response.header("Content-Type").value_or(""), "text/javascript; charset=utf-8");
    if (file.path.ends_with(".css")) EXPECT_EQ(response.header("Content-Type").value_or(""), "text/css; charset=utf-8");
    ++checked;
  }
  EXPECT_GT(checked, 0) << "the UI build has assets";
}

// Uses TEST rather than the fixture, so it runs even when the UI is not built in.
TEST(UiServerLock, AttachmentsAreRefusedWhileTheLockHolds) {
  testing::TempConfig config;
  auto dir = attachmentsDir();
  ASSERT_TRUE(dir.ok());
  std::filesystem::create_directories(*dir);
  ASSERT_TRUE(writeFile(*dir / "a.png", "\x89PNG", std::filesystem::perms(0600)).ok());
  bool locked = true;
  // The flag is captured by reference and the same server answers both requests, so the lock must
  // be asked again for each one: 423 while it holds, 200 once it is released.
  UiServer server([&locked] { return locked; });
  EXPECT_EQ(server.handle({"GET", "/attachments/a.png", {}}).status, 423);
  locked = false;
  EXPECT_EQ(server.handle({"GET", "/attachments/a.png", {}}).status, 200);
}

}  // namespace
}  // namespace corvella
