/*
 * These tests pin which addresses may be passed on for opening. The table runs isOpenableURL alone
 * over schemes, missing hosts, shell characters and invisible characters. The fixture test then
 * checks that OpenURL applies such a decision before it calls the shell.
 */
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "update/open_url.h"

namespace corvella {
namespace {

TEST(OpenableUrl, AcceptsOrdinaryLinksAndRefusesDangerousOnes) {
  struct Case {
    const char* url;
    bool opens;
  };
  // Some literals are split, as in "\x8b" "b", because a hex escape takes in every hex digit that
  // follows and would swallow the b. The last row shows that non-ASCII text is not refused as
  // such.
  const Case cases[] = {
      {"https://example.com/download?v=1.0.0#top", true},
      {"http://localhost:8080/path", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:someone@example.com", true},
      {"https://user@example.com/", true},
      {"javascript:alert(1)", false},
      {"JavaScript:void", false},
      {"data:text/html,hi", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"smb://server/share", false},
      {"sftp://host/file", false},
      {"apt:evil-package", false},
      {"ssh://host", false},
      {"vscode://file/etc", false},
      {"about:blank", false},
      {"mailto:", false},
      {"https://", false},
      {"http:/nohost", false},
      {"example.com", false},
      {"", false},
      {"://x", false},
      {"https://example.com/a b", false},
      {"https://example.com/a\tb", false},
      {"https://example.com/\x01", false},
      {"https://example.com/;rm", false},
      {"https://example.com/$(x)", false},
      {"https://example.com/`x`", false},
      {"https://example.com/a|b", false},
      {"https://example.com/~user", false},
      {"https://example.com/a\xe2\x80\x8b" "b", false},  // zero-width space
      {"https://example.com/a\xc2\xa0" "b", false},      // no-break space
      {"https://example.com/\xe2\x80\xae", false},       // right-to-left override
      {"https://example.com/\xff", false},               // not UTF-8
      {"https://example.com/caf\xc3\xa9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableURL(c.url), c.opens) << c.url;
}

class OpenUrlTest : public testing::AppTest {};

TEST_F(OpenUrlTest, OnlyVettedAddressesReachTheShell) {
  OpenURL(app, "https://example.com/");
  OpenURL(app, "javascript:alert(1)");
  // The comparison covers the full list, so it also proves that the javascript address caused no
  // call.
  EXPECT_EQ(shell.takeCalls(), std::vector<std::string>{"openURL https://example.com/"});
  // With no context there is no shell to call, so even an accepted address must be dropped without
  // a trace.
  app.setCtx(nullptr);
  OpenURL(app, "https://example.com/");
  EXPECT_TRUE(shell.takeCalls().empty());
}

}  // namespace
}  // namespace corvella
