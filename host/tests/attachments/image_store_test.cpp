/*
 * Stores images from files and from memory and checks the name, bytes and permissions of the copy.
 * Sources are written to the root of a temporary config, and the returned short path is mapped
 * back to the file in the data directory to inspect it. Kinds outside the supported set, oversized
 * images and unreadable files must come back as errors with a fixed wording.
 */
#include "attachments/image_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "attachments/attachments.h"
#include "core/data_dir.h"
#include "support/temp_config.h"

namespace corvella {
namespace {
namespace fs = std::filesystem;

const std::string kPngHead("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

class ImageStoreTest : public ::testing::Test {
 protected:
  // The short path starts with kAttachmentsPrefix, which is cut off to get the name on disk.
  fs::path stored(const std::string& shortPath) const {
    return config_.dataDir() / "attachments" / shortPath.substr(kAttachmentsPrefix.size());
  }
  fs::path writeSource(const std::string& name, const std::string& bytes) const {
    const fs::path file = config_.root() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller reads the file.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  testing::TempConfig config_;
};

// The stored name comes from the bytes: a mislabelled file is kept as what it is,
// and a kind the web view would run (SVG) or cannot show is refused.
TEST_F(ImageStoreTest, NamesByContentAndRefusesOtherKinds) {
  struct Case {
    std::string bytes;
    std::string extension;  // "" = refused
  };
  const Case cases[] = {
      {kPngHead, "png"},
      {std::string("GIF89a\1\0\1\0", 10), "gif"},
      {std::string("\xff\xd8\xff\xe0", 4) + "JFIF", "jpg"},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>", ""},
      {"plain words", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Every case uses the name picture.png, so an extension of gif or jpg can only have come from
    // the bytes.
    auto result = storeImageFile(writeSource("picture.png", c.bytes));
    if (c.extension.empty()) {
      ASSERT_FALSE(result.ok()) << c.bytes;
      EXPECT_EQ(result.error().message,
                "the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image");
      continue;
    }
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_TRUE(result->ends_with("." + c.extension)) << *result;
    EXPECT_EQ(*readFile(stored(*result)), c.bytes);
    // The mask keeps just the nine permission bits, so that special bits do not matter: owner read
    // and write, nothing for others.
    EXPECT_EQ(fs::status(stored(*result)).permissions() & fs::perms::all, fs::perms(0600));
  }
}

TEST_F(ImageStoreTest, RefusesImagesOverTheLimitAndMissingFiles) {
  std::string big = kPngHead;
  // The zeros come after a valid PNG head, so the size is the only ground for refusal. One byte
  // over the limit fails here, and the same buffer cut by one byte passes below.
  big.resize(kMaxAttachmentBytes + 1, '\0');
  auto tooBig = storeImageFile(writeSource("big.png", big));
  ASSERT_FALSE(tooBig.ok());
  EXPECT_EQ(tooBig.error().message, "the image is larger than 25 MB");
  EXPECT_FALSE(storeImage(big).ok());

  big.resize(kMaxAttachmentBytes);
  EXPECT_TRUE(storeImage(big).ok()) << "exactly the limit is kept";

  auto missing = storeImageFile(config_.root() / "gone.png");
  ASSERT_FALSE(missing.ok());
  // The message names the file without its folder. What follows the colon is left open.
  EXPECT_TRUE(missing.error().message.starts_with("read gone.png: ")) << missing.error().message;
}

TEST(ImagePatterns, OfferEveryKeptKindInBothCases) {
  const auto patterns = imagePatterns();
  // A sample of the patterns: *.PNG stands for the upper case ones, which a dialog that matches
  // case needs to show such files.
  for (const char* p : {"*.png", "*.PNG", "*.jpeg", "*.webp", "*.ico"})
    EXPECT_NE(std::find(patterns.begin(), patterns.end(), p), patterns.end()) << p;
  EXPECT_EQ(std::find(patterns.begin(), patterns.end(), "*.svg"), patterns.end());
}

}  // namespace
}  // namespace corvella
