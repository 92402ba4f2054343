/*
 * Checks the life of the clipper token, from the file it is kept in to the comparison with what a
 * request sends, and the rule for the Host header. The plain tests work on a temporary
 * configuration folder without a server, while those on ClipperTest use the running one to show
 * that a deleted token file takes effect at once and that a second server on a taken port gives
 * up.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <regex>

#include "clipper/clipper_routes.h"
#include "clipper_fixture.h"
#include "core/data_dir.h"
#include "support/scoped_env.h"

namespace corvella::testing {
namespace {

namespace fs = std::filesystem;

// Worked out anew on each call, because the path follows the configuration folder of the test that
// is running.
fs::path tokenFile() { return clipperTokenPath().value(); }

TEST(ClipperToken, IsARandomUuidKeptOwnerOnlyAndReused) {
  TempConfig config;
  const std::string token = GetClipperToken();
  // The fixed 4 marks a random UUID, and the group after it starts with 8, 9, a or b for the
  // standard variant.
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << token;
  struct stat info {};
  ASSERT_EQ(::stat(tokenFile().c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(config.dataDir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(readFile(tokenFile()).value(), token);
  EXPECT_EQ(GetClipperToken(), token);
}

TEST(ClipperToken, ReadsTheFileTrimmedAndReplacesABlankOne) {
  TempConfig config;
  // writeFile does not create missing folders, so the data folder has to be there before the first
  // case.
  ASSERT_TRUE(makeDirs(config.dataDir()).ok());
  struct Case {
    const char* stored;
    const char* expected;  // nullptr: a fresh token
  } cases[] = {
      {"  paired-token \n", "paired-token"},
      {"paired-token", "paired-token"},
      {" \n\t ", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(writeFile(tokenFile(), c.stored, fs::perms::owner_read | fs::perms::owner_write).ok());
    const std::string token = GetClipperToken();
    if (c.expected) {
      EXPECT_EQ(token, c.expected);
    } else {
      EXPECT_EQ(token.size(), 36u);
      // The fresh token must also reach the file, or the next call would make yet another one.
      EXPECT_EQ(readFile(tokenFile()).value(), token);
    }
  }
}

TEST(ClipperToken, IsEmptyWithoutAConfigurationFolder) {
  TempConfig config;
  ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
  // HOME is the fallback for XDG_CONFIG_HOME, so both have to be gone before no folder can be
  // found.
  ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_EQ(GetClipperToken(), "");
}

// Two empty strings do not match, although their bytes are equal. GetClipperToken answers "" when
// there is no folder, and a request without a token would otherwise get in.
TEST(ClipperToken, MatchesOnlyTheSameBytes) {
  struct Case {
    const char* sent;
    const char* expected;
    bool matches;
  } cases[] = {
      {"abc", "abc", true},
      {"abd", "abc", false},
      {"ab", "abc", false},
      {"abcd", "abc", false},
      {"ABC", "abc", false},
      {"", "", false},  // no configuration folder: nothing matches
      {"x", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sent) + " vs " + c.expected);
    EXPECT_EQ(tokenMatches(c.sent, c.expected), c.matches);
  }
}

TEST_F(ClipperTest, TakesANewTokenWhenTheFileIsDeleted) {
  ASSERT_EQ(send("GET", "/notes")->status, 200);
  fs::remove(tokenFile());
  // The fixture still sends the token it read in SetUp, so a 401 shows that the running server
  // does not hold on to the old one.
  EXPECT_EQ(send("GET", "/notes")->status, 401);
  const std::string fresh = GetClipperToken();
  EXPECT_NE(fresh, token);
  // send reads this member, so later requests carry the new token.
  token = fresh;
  EXPECT_EQ(send("GET", "/notes")->status, 200);
}

TEST_F(ClipperTest, ReportsATakenPortAndReturns) {
  ::testing::internal::CaptureStdout();
  // Has to return by itself; if it went on to serve, the test would never get past this call.
  runClipperServer(app, port);  // the fixture's server holds the port
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(printed.starts_with("clipper server: ")) << printed;
  EXPECT_NE(printed.find(std::to_string(port)), std::string::npos) << printed;
  EXPECT_NE(printed.find("Address already in use"), std::string::npos) << printed;
  EXPECT_EQ(printed.find(token), std::string::npos);
  // The first server is untouched.
  EXPECT_EQ(send("GET", "/ping")->status, 200);
}

// 4189 and 418900 catch a port compared only by its first digits, and the trailing space shows
// that the header is not trimmed.
TEST(ClipperHost, AcceptsOnlyTheLoopbackNamesWithThisPort) {
  struct Case {
    const char* host;
    bool ours;
  } cases[] = {
      {"127.0.0.1:41890", true},   {"localhost:41890", true},  {"LOCALHOST:41890", true},
      {"127.0.0.1:4189", false},   {"127.0.0.1:418900", false}, {"127.0.0.1", false},
      {":41890", false},           {"", false},                {"evil.test:41890", false},
      {"127.0.0.1.evil.test:41890", false}, {"127.0.0.1:41890 ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    EXPECT_EQ(isClipperHost(c.host, 41890), c.ours);
  }
}

}  // namespace
}  // namespace corvella::testing
