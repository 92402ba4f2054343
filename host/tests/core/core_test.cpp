/*
 * Checks the small helpers that others build on: time stamps and local days, random ids, the place
 * of the data folder and the writing of files. Time zone and environment are process-wide, so the
 * tests change them through scoped objects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>

#include "core/clock.h"
#include "core/data_dir.h"
#include "core/uuid.h"
#include "support/scoped_env.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

using testing::utc;

TEST(Clock, FormatsHostTimestampsInUtcWithWholeSeconds) {
  EXPECT_EQ(formatISO(utc(2026, 1, 2, 3, 4, 5)), "2026-01-02T03:04:05Z");
  // Fractions are cut off, not rounded: 5.999 seconds still prints as 05.
  EXPECT_EQ(formatISO(utc(2026, 1, 2, 3, 4, 5) + std::chrono::milliseconds(999)),
            "2026-01-02T03:04:05Z");
  TimePoint back;
  ASSERT_TRUE(parseISO("2026-01-02T03:04:05Z", back));
  EXPECT_EQ(back, utc(2026, 1, 2, 3, 4, 5));
  // Only the form that formatISO writes is read back, so a fraction is refused even though ISO
  // 8601 allows it.
  EXPECT_FALSE(parseISO("2026-01-02T03:04:05.123Z", back));
  EXPECT_FALSE(parseISO("yesterday", back));
}

// Days are counted on the local calendar: across the spring change in Berlin,
// 30 days back from 12:00 local is still 12:00 local, which is 23 hours of UTC apart.
TEST(Clock, LocalDaysBeforeKeepsWallClockAcrossDaylightSaving) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  TimePoint april = utc(2026, 4, 15, 10);  // 12:00 CEST
  // Taking away 30 times 24 hours would give 10:00 UTC, which is 11:00 on the Berlin clock in
  // March.
  EXPECT_EQ(formatISO(localDaysBefore(april, 30)), "2026-03-16T11:00:00Z");  // 12:00 CET
}

TEST(Uuid, IsRandomVersion4InLowerCase) {
  static const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string id = newUUID();
    EXPECT_TRUE(std::regex_match(id, shape)) << id;
    seen.insert(id);
  }
  // A set keeps one copy of equal ids, so a single repeat would leave fewer than 200.
  EXPECT_EQ(seen.size(), 200u);
}

TEST(DataDir, FollowsXdgConfigHomeThenHome) {
  testing::TempConfig config;
  EXPECT_EQ(*dataDir(), config.root() / "Corvella");

  // Hides the temporary folder that TempConfig had set, so that HOME gets its turn.
  testing::ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
  {
    testing::ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(*dataDir(), std::filesystem::path("/home/someone/.config/Corvella"));
  }
  // With both variables gone there is nothing to build a path from, and the caller gets an error
  // with a message instead of a guessed folder.
  testing::ScopedEnv noHome("HOME", std::nullopt);
  auto none = dataDir();
  ASSERT_FALSE(none.ok());
  EXPECT_FALSE(none.error().message.empty());
}

TEST(DataDir, WriteFileReplacesWholeFileWithItsMode) {
  testing::TempConfig config;
  auto file = config.root() / "secret.txt";
  // Longer than the second text on purpose: if the file were overwritten without being cut, the
  // end of the first would still be there.
  ASSERT_TRUE(writeFile(file, "first, longer text", std::filesystem::perms(0600)).ok());
  ASSERT_TRUE(writeFile(file, "second", std::filesystem::perms(0600)).ok());
  EXPECT_EQ(*readFile(file), "second");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0600));
  // Counts the entries in the folder, where the written file must be the only one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.root()), {}), 1)
      << "no temporary file is left behind";
  EXPECT_FALSE(writeFile(config.root() / "missing" / "x", "y", std::filesystem::perms(0644)).ok());
}

}  // namespace
}  // namespace corvella
