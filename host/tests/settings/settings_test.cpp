/*
 * Checks how window settings are read from and written to a JSON file in the data folder. Loading
 * never fails: whatever is missing, malformed or out of range falls back to the defaults, mostly
 * field by field. Saving reports nothing, so its failures are seen by loading again. The tests
 * redirect the folder through environment variables, which belong to the whole process and have to
 * be put back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/data_dir.h"
#include "settings/settings.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

TEST(Settings, LoadTakesWhatTheFileHoldsOverTheDefaults) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    AppSettings expected;
  };
  const AppSettings defaults;
  // A bad value costs just its own field: a height of 100 becomes 800 while the width of 900
  // stays. A position of -32000 keeps its numbers but clears has_position, whereas -29999 is still
  // accepted. Types must match exactly, so "900", 1 for a boolean and 1.5 for an integer are each
  // skipped.
  const Case cases[] = {
      {"no file", nullptr, defaults},
      {"empty", "", defaults},
      {"not json", "{window_width: 900", defaults},
      {"an array", "[]", defaults},
      {"narrow", R"({"window_width": 150})", defaults},
      {"short", R"({"window_width": 900, "window_height": 100})", {900, 800, 0, 0, false, false}},
      {"full",
       R"({"window_width":1000,"window_height":700,"window_x":40,"window_y":60,"maximized":true,"has_position":true})",
       {1000, 700, 40, 60, true, true}},
      {"parked when minimised",
       R"({"window_width":1000,"window_height":700,"window_x":-32000,"window_y":60,"has_position":true})",
       {1000, 700, -32000, 60, false, false}},
      {"just above parking", R"({"window_x":-29999,"window_y":-29999,"has_position":true})",
       {1280, 800, -29999, -29999, false, true}},
      {"wrong types skipped",
       R"({"window_width":"900","window_height":600,"maximized":1,"has_position":true,"window_x":1.5})",
       {1280, 600, 0, 0, false, true}},
  };
  for (const auto& c : cases) {
    testing::TempConfig config;
    // A null file leaves the data folder uncreated as well.
    if (c.file) {
      fs::create_directories(config.dataDir());
      ASSERT_TRUE(writeFile(config.dataDir() / "settings.json", c.file, fs::perms(0644)).ok());
    }
    EXPECT_EQ(loadSettings(), c.expected) << c.name;
  }
}

TEST(Settings, SaveWritesTheExactFormatAndCreatesTheFolder) {
  testing::TempConfig config;
  EXPECT_EQ(settingsPath(), (config.dataDir() / "settings.json").string());
  saveSettings({1000, 700, 40, 60, false, true});
  auto text = readFile(config.dataDir() / "settings.json");
  ASSERT_TRUE(text.ok());
  // Compared byte for byte, so key order, the two-space indent and the lack of a final newline are
  // all part of the format.
  EXPECT_EQ(*text,
            "{\n  \"window_width\": 1000,\n  \"window_height\": 700,\n  \"window_x\": 40,\n"
            "  \"window_y\": 60,\n  \"maximized\": false,\n  \"has_position\": true\n}");
  // Only the folder is private to the user, at 0700; the file itself is readable by others, at
  // 0644.
  EXPECT_EQ(fs::status(config.dataDir() / "settings.json").permissions() & fs::perms::all, fs::perms(0644));
  EXPECT_EQ(fs::status(config.dataDir()).permissions() & fs::perms::all, fs::perms(0700));
  EXPECT_EQ(loadSettings(), (AppSettings{1000, 700, 40, 60, false, true}));
}

TEST(Settings, UnwritableFolderIsIgnoredAndTheOldFileStays) {
  testing::TempConfig config;
  // Copied into a string now, because the pointer getenv returns may not outlive the later changes
  // to the environment.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  saveSettings({900, 600, 1, 2, false, true});
  ::setenv("XDG_CONFIG_HOME", (config.root() / "Corvella" / "settings.json").c_str(), 1);
  saveSettings({1, 1, 1, 1, true, true});  // its folder is a file: nothing happens
  ::setenv("XDG_CONFIG_HOME", config.root().c_str(), 1);
  // With the variable pointing at the real folder again, the first save must be intact.
  EXPECT_EQ(loadSettings(), (AppSettings{900, 600, 1, 2, false, true}));
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  // With both variables gone there is no place for the file: loading gives the defaults and saving
  // must return without harm.
  EXPECT_EQ(settingsPath(), "");
  EXPECT_EQ(loadSettings(), AppSettings{});
  saveSettings({900, 600, 1, 2, false, true});
  ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace corvella
