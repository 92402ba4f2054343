/*
 * Exercises the create, write and finish sequence of ReplacingFile against real files. The target
 * keeps its earlier content until finish(), and an object dropped before that must leave nothing
 * behind, which entriesIn() shows by counting the folder's entries.
 */
#include "core/replacing_file.h"

#include <gtest/gtest.h>

#include "core/data_dir.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

std::size_t entriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

TEST(ReplacingFile, TheEarlierFileStaysUntilTheNewOneIsFinished) {
  testing::TempConfig config;
  const fs::path target = config.root() / "backup.json";
  ASSERT_TRUE(writeFile(target, "earlier", fs::perms(0644)).ok());
  {
    // The inner scope ends without finish(), so the destructor has to clean up.
    auto abandoned = ReplacingFile::create(target, fs::perms(0644));
    ASSERT_TRUE(abandoned.ok()) << abandoned.error().message;
    ASSERT_TRUE(abandoned->write("half of a new").ok());
    EXPECT_EQ(*readFile(target), "earlier");
  }
  EXPECT_EQ(*readFile(target), "earlier") << "a write given up leaves the earlier file";
  EXPECT_EQ(entriesIn(config.root()), 1u) << "and no partial file beside it";

  // Mode 0600 differs from the earlier file's 0644, so the permission check proves the new mode is
  // applied.
  auto replacing = ReplacingFile::create(target, fs::perms(0600));
  ASSERT_TRUE(replacing.ok());
  ASSERT_TRUE(replacing->write("new ").ok());
  ASSERT_TRUE(replacing->write("text").ok());
  ASSERT_TRUE(replacing->finish().ok());
  EXPECT_EQ(*readFile(target), "new text");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0600));
  EXPECT_EQ(entriesIn(config.root()), 1u);
  EXPECT_FALSE(replacing->write("more").ok()) << "a finished file takes no more";

  // The parent folder is missing, so create() itself must fail.
  auto nowhere = ReplacingFile::create(config.root() / "missing" / "x.json", fs::perms(0644));
  ASSERT_FALSE(nowhere.ok());
  EXPECT_EQ(nowhere.error().message.rfind("open ", 0), 0u) << nowhere.error().message;
}

}  // namespace
}  // namespace corvella
