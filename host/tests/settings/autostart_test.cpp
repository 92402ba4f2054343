/*
 * Turns starting at login on and off and checks the desktop entry file that carries the setting.
 * Each test of the switch works in a temporary configuration folder, so the user's own entry is
 * untouched, and the quoting of the program path is tested on its own as a plain string function.
 */
#include <gtest/gtest.h>

#include "core/data_dir.h"
#include "core/process.h"
#include "settings/autostart.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

TEST(Autostart, OnWritesTheEntryOffRemovesItAndBothRepeat) {
  testing::TempConfig config;
  const fs::path entry = config.root() / "autostart" / "Corvella.desktop";
  EXPECT_FALSE(IsAutostartEnabled());
  EXPECT_TRUE(SetAutostart(false).ok()) << "turning off what is not there succeeds";

  ASSERT_TRUE(SetAutostart(true).ok());
  // Repeated on purpose: switching on over an existing entry must succeed too.
  ASSERT_TRUE(SetAutostart(true).ok());
  EXPECT_TRUE(IsAutostartEnabled());
  auto text = readFile(entry);
  ASSERT_TRUE(text.ok());
  EXPECT_NE(text->find("Exec=\"" + *executablePath() + "\"\n"), std::string::npos) << *text;
  EXPECT_NE(text->find("[Desktop Entry]\n"), std::string::npos);

  ASSERT_TRUE(SetAutostart(false).ok());
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(IsAutostartEnabled());

  fs::create_directories(entry);  // something that cannot be removed as a file
  // The child makes the folder non-empty, so removing it as a single entry fails and the error has
  // to be reported. A folder under the entry's name does not count as enabled either.
  fs::create_directories(entry / "child");
  EXPECT_FALSE(SetAutostart(false).ok());
  EXPECT_FALSE(IsAutostartEnabled());
}

TEST(DesktopEntry, QuotesPathsForTheExecKey) {
  struct Case {
    const char* path;
    const char* quoted;
  };
  // Two layers of escaping apply. Quoting puts a backslash before a quote, dollar, backtick or
  // backslash, and the desktop file's string rules then double each backslash, so one backslash in
  // the path ends as four. A percent sign is doubled because it would otherwise start a field
  // code.
  const Case cases[] = {
      {"/usr/bin/corvella", "\"/usr/bin/corvella\""},
      {"/opt/My Apps/corvella", "\"/opt/My Apps/corvella\""},
      {"/a\"b$c`d", "\"/a\\\\\"b\\\\$c\\\\`d\""},
      {"/a\\b", "\"/a\\\\\\\\b\""},
      {"/100%/x", "\"/100%%/x\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteExecArgument(c.path), c.quoted) << c.path;
}

}  // namespace
}  // namespace corvella
