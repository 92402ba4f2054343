/*
 * Checks that registerProtocol makes the app the default handler for its links in mimeapps.list
 * and keeps what the user has there. Each test first puts something different in that place, a
 * plain file, a symbolic link or a directory, then registers and looks at what is left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/data_dir.h"
#include "protocol/protocol.h"
#include "support/scoped_env.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefault = "x-scheme-handler/corvella=corvella-url-handler.desktop";

class RegisterProtocolTest : public ::testing::Test {
 protected:
  fs::path mimeapps() const { return config.root() / "mimeapps.list"; }
  // A missing file gives 0, and two missing files would compare as equal, so the test makes sure
  // both files are there before it compares inodes.
  static ino_t inode(const fs::path& file) {
    struct stat info{};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  }

  testing::TempConfig config;
  // Has to follow config, whose root it uses. It sends the desktop entry into the temporary folder
  // instead of the user's own data folder.
  testing::ScopedEnv dataHome{"XDG_DATA_HOME", (config.root() / "data").string()};
};

TEST_F(RegisterProtocolTest, MakesTheDefaultKeepingOtherLinesAndWritesOnlyOnChange) {
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // registration reads it.
  std::ofstream(mimeapps()) << "[Default Applications]\ntext/html=firefox.desktop\n";
  registerProtocol();
  const std::string first = readFile(mimeapps()).value();
  EXPECT_NE(first.find("text/html=firefox.desktop"), std::string::npos) << first;
  EXPECT_NE(first.find(kDefault), std::string::npos) << first;
  EXPECT_TRUE(fs::exists(config.root() / "data" / "applications" / kLinkHandlerEntry));

  // Files are replaced by renaming a new one over them: an unchanged inode means no write.
  const ino_t before = inode(mimeapps());
  const ino_t entryBefore = inode(config.root() / "data" / "applications" / kLinkHandlerEntry);
  registerProtocol();
  EXPECT_EQ(inode(mimeapps()), before) << "the same text is not written again";
  EXPECT_EQ(inode(config.root() / "data" / "applications" / kLinkHandlerEntry), entryBefore);
  EXPECT_EQ(readFile(mimeapps()).value(), first);
}

TEST_F(RegisterProtocolTest, WritesThroughASymbolicLink) {
  const fs::path dotfiles = config.root() / "dotfiles" / "mimeapps.list";
  fs::create_directories(dotfiles.parent_path());
  std::ofstream(dotfiles) << "[Added Associations]\n";
  fs::create_symlink(dotfiles, mimeapps());
  registerProtocol();
  // Renaming a new file over the link itself would turn it into a plain file and leave the one in
  // dotfiles unchanged.
  EXPECT_TRUE(fs::is_symlink(mimeapps())) << "the link is kept";
  EXPECT_NE(readFile(dotfiles).value().find(kDefault), std::string::npos);
}

TEST_F(RegisterProtocolTest, NeverReplacesWhatItCannotRead) {
  fs::create_directories(mimeapps());  // exists, and reading it fails
  // Taking an unreadable file for an empty one would replace the user's entries with new text, so
  // the update has to report an error instead.
  auto updated = updateFile(mimeapps(), [](const std::string&) { return "new"; }, fs::perms(0644));
  EXPECT_FALSE(updated.ok());
  registerProtocol();
  EXPECT_TRUE(fs::is_directory(mimeapps()));
  // The directory's own name has no dot after "list", so only a leftover with a further suffix
  // matches.
  for (const auto& entry : fs::directory_iterator(config.root()))
    EXPECT_EQ(entry.path().filename().string().find("mimeapps.list."), std::string::npos)
        << "no temporary file left: " << entry.path();
}

}  // namespace
}  // namespace corvella
