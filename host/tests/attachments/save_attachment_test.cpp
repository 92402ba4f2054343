/*
 * Saves base64 text as attachment files in a temporary data folder and checks the returned path,
 * the bytes on disk, the permissions and the error messages. Input is encoded with OpenSSL, passed
 * to SaveAttachment, and the short path that comes back is mapped to a file by the fixture. The
 * failure cases cover bad base64, a size above the limit, a blocked folder and a missing
 * configuration folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

#include "attachments/attachment_handler.h"
#include "attachments/attachments.h"
#include "core/data_dir.h"
#include "support/temp_config.h"

namespace corvella {
namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// An independent encoder, so the tests do not check the decoder against itself.
std::string encode(std::string_view bytes) {
  // Every 3 bytes started become 4 characters, plus one for the terminating zero that
  // EVP_EncodeBlock writes. For 12 bytes that is 4 * 4 + 1 = 17.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  // The returned count leaves out the terminator, so this cuts it off: 17 becomes 16.
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// A complete 1x1 PNG image (one red pixel), every byte escaped.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01"
    "\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41"
    "\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00"
    "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

class SaveAttachmentTest : public ::testing::Test {
 protected:
  fs::path folder() const { return config_.dataDir() / "attachments"; }
  // Expects a path that starts with "/attachments/", as a successful save returns; a shorter
  // string would make substr() throw.
  fs::path fileFor(const std::string& shortPath) const {
    return folder() / shortPath.substr(std::string("/attachments/").size());
  }
  std::size_t fileCount() const {
    // Throws when the folder is missing, so a count of 0 also shows that the folder exists.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder()), {}));
  }

  testing::TempConfig config_;
};

TEST_F(SaveAttachmentTest, StoresPngDataUrlAndServesItBack) {
  auto saved = SaveAttachment("data:image/png;base64," + encode(kPng), "PNG");
  ASSERT_TRUE(saved.ok()) << saved.error().message;
  // The name is a random (version 4) UUID, hence the fixed 4 and the 8, 9, a or b; the extension
  // given as "PNG" is stored in lower case.
  EXPECT_TRUE(std::regex_match(
      *saved, std::regex("/attachments/[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                         "[0-9a-f]{12}\\.png")))
      << *saved;
  EXPECT_EQ(fs::status(folder()).permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(fileFor(*saved)).permissions(), fs::perms(0600));
  EXPECT_EQ(*readFile(fileFor(*saved)), kPng);

  HttpResponse served = AttachmentHandler(std::nullopt).handle({"GET", *saved, {}});
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.body, kPng);
  EXPECT_EQ(served.header("Content-Type"), "image/png");
}

TEST_F(SaveAttachmentTest, DecodesBareBase64Whole) {
  auto saved = SaveAttachment(encode("hello, world"), "txt");
  ASSERT_TRUE(saved.ok()) << saved.error().message;
  EXPECT_EQ(*readFile(fileFor(*saved)), "hello, world");
}

TEST_F(SaveAttachmentTest, DataUrlWithoutBase64MarkerIsDecodedWholeAndFails) {
  // Without ";base64," the prefix is not removed. "data" consists of valid base64 characters, so
  // decoding gets as far as index 4.
  auto saved = SaveAttachment("data:text/plain," + encode("hi"), "txt");
  ASSERT_FALSE(saved.ok());
  // The colon of "data:" is the first byte the decoder cannot read.
  EXPECT_EQ(saved.error().message, "decode: illegal base64 data at input byte 4");
  EXPECT_EQ(fileCount(), 0u);
}

TEST_F(SaveAttachmentTest, CleansTheExtension) {
  // Only ASCII letters and digits survive, in lower case, so "tar.gz" becomes "targz" and both
  // bytes of "é" vanish. When nothing is left, "png" is used.
  const std::pair<std::string, std::string> cases[] = {
      {".JPG", "jpg"}, {"", "png"},        {"!!!", "png"}, {"tar.gz", "targz"},
      {".", "png"},    {"..webp", "webp"}, {"Mp4", "mp4"}, {"é.svg", "svg"},
  };
  for (const auto& [given, stored] : cases) {
    auto saved = SaveAttachment(encode("x"), given);
    ASSERT_TRUE(saved.ok()) << given << ": " << saved.error().message;
    EXPECT_EQ(fs::path(*saved).extension().string(), "." + stored) << given;
    EXPECT_TRUE(fs::is_regular_file(fileFor(*saved))) << given;
  }
}

TEST_F(SaveAttachmentTest, AcceptsExactlyTwentyFiveMebibytes) {
  const std::size_t limit = 26'214'400;
  // 25 * 1024 * 1024, counted in decoded bytes and not in the longer base64 text.
  std::string bytes(limit, '\0');
  // Marks the start of each 4096-byte block with its number modulo 256, so lost or swapped blocks
  // would show in the comparison.
  for (std::size_t i = 0; i < bytes.size(); i += 4096) bytes[i] = static_cast<char>(i / 4096);

  auto saved = SaveAttachment("data:application/octet-stream;base64," + encode(bytes), "bin");
  ASSERT_TRUE(saved.ok()) << saved.error().message;
  EXPECT_EQ(fs::file_size(fileFor(*saved)), limit);
  EXPECT_EQ(*readFile(fileFor(*saved)), bytes);

  // One byte over the limit is refused, and the count below stays at the one file saved before.
  bytes.push_back('\0');
  auto refused = SaveAttachment(encode(bytes), "bin");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "file too large (max 25 MB)");
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(SaveAttachmentTest, ReportsTheFileSystemsMessageWhenTheFolderCannotBeMade) {
  ASSERT_TRUE(makeDirs(config_.dataDir()).ok());
  // A regular file takes the folder's name, so creating the folder must fail; its parent has to
  // exist first for this write to work.
  ASSERT_TRUE(writeFile(folder(), "in the way", fs::perms(0644)).ok());
  auto saved = SaveAttachment(encode("x"), "png");
  ASSERT_FALSE(saved.ok());
  EXPECT_THAT(saved.error().message, HasSubstr("not a directory"));
}

// Restores one environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // The value is copied before unsetenv(), which may invalidate the pointer getenv() returned.
    if (const char* v = std::getenv(name)) old_ = v;
    ::unsetenv(name);
  }
  ~EnvGuard() {
    // A variable that was not set at the start is not touched here.
    if (old_) ::setenv(name_, old_->c_str(), 1);
  }

 private:
  // Not copied, so the name must outlive the guard; the string literals used below do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(SaveAttachmentTest, WithoutAConfigurationFolderThereIsNoAttachmentsDir) {
  // Both variables have to go, or the folder could still be found through the other one. The
  // guards end before the fixture's members, so the environment is back when those are destroyed.
  EnvGuard xdg("XDG_CONFIG_HOME");
  EnvGuard home("HOME");
  auto saved = SaveAttachment(encode("x"), "png");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().message, "no attachments dir");
  // Although this handler has an index, a path under the prefix gets 404 and not the page.
  EXPECT_EQ(AttachmentHandler("<html>").handle({"GET", "/attachments/a.png", {}}).status, 404);
}

}  // namespace
}  // namespace corvella
