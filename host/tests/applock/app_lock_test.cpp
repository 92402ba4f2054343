/*
 * Checks the app lock through its public functions and through the applock.json file they keep in
 * a temporary data directory. The tests cover the digest itself, the life of a password from first
 * set to removal, damaged lock files, and an environment with no config directory. Several tests
 * read or write the file directly, so they also pin its format.
 */
#include <gtest/gtest.h>

#include "support/scoped_env.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "applock/app_lock.h"
#include "core/data_dir.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets a fresh TempConfig, so no lock carries over from one test to the next.
class AppLockTest : public ::testing::Test {
 protected:
  fs::path lockFile() const { return config.dataDir() / "applock.json"; }
  // Dereferences the read without checking it, so call this only while the lock file exists.
  json stored() const { return json::parse(*readFile(lockFile())); }
  void writeLock(const std::string& text) {
    fs::create_directories(config.dataDir());
    ASSERT_TRUE(writeFile(lockFile(), text, fs::perms(0600)).ok());
  }
  testing::TempConfig config;
};

TEST(HashPassword, IsSaltedAndIteratedSha256) {
  // SHA-256 over the raw salt bytes and the password, then 100,000 more rounds.
  const std::vector<unsigned char> salt(16, 0x01);
  const std::string digest = hashPassword(salt, "secret");
  // Worked out independently (Python's hashlib) for this salt and password.
  EXPECT_EQ(digest, "91ba7925c6fd47d116e5d48d5666f3d61c79ce43f2d2b4e78489ab889e8d0fb8");
  // Changing only the salt, or adding one trailing space to the password, must change the digest.
  EXPECT_NE(digest, hashPassword(std::vector<unsigned char>(16, 0x02), "secret"));
  EXPECT_NE(digest, hashPassword(salt, "secret "));
}

TEST_F(AppLockTest, WithoutALockEveryPasswordOpens) {
  EXPECT_FALSE(HasAppLock());
  for (const char* password : {"", "anything", "  "}) EXPECT_TRUE(CheckAppLockPassword(password));
}

TEST_F(AppLockTest, SetCheckChangeAndRemove) {
  ASSERT_TRUE(SetAppLockPassword("ignored without a lock", "Open sesame").ok());
  EXPECT_TRUE(HasAppLock());
  // The mask drops the file type and leaves the permission bits: read and write for the owner
  // alone.
  EXPECT_EQ(fs::status(lockFile()).permissions() & fs::perms::all, fs::perms(0600));
  const json first = stored();
  EXPECT_TRUE(readFile(lockFile())->starts_with("{\"salt\":\"")) << "compact, salt first";
  // Both are hex text: 32 characters for a 16-byte salt, 64 for a 32-byte SHA-256 digest.
  EXPECT_EQ(first["salt"].get<std::string>().size(), 32u);
  EXPECT_EQ(first["hash"].get<std::string>().size(), 64u);

  struct Case {
    const char* password;
    bool opens;
  };
  // The near misses show that neither letter case nor a trailing space is forgiven.
  for (const Case& c : {Case{"Open sesame", true}, Case{"Open sesamE", false}, Case{"open sesame", false},
                        Case{"Open sesame ", false}, Case{"", false}})
    EXPECT_EQ(CheckAppLockPassword(c.password), c.opens) << c.password;

  auto wrong = SetAppLockPassword("nope", "");
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error().message, "current password is incorrect");
  EXPECT_EQ(stored(), first) << "a refused change keeps the file";

  // Setting the same password again means that a different hash can only come from the new salt.
  ASSERT_TRUE(SetAppLockPassword("Open sesame", "Open sesame").ok());
  const json second = stored();
  EXPECT_NE(second["salt"], first["salt"]) << "every set draws a new salt";
  EXPECT_NE(second["hash"], first["hash"]);
  EXPECT_TRUE(CheckAppLockPassword("Open sesame"));

  // An empty new password removes the lock and its file.
  ASSERT_TRUE(SetAppLockPassword("Open sesame", "").ok());
  EXPECT_FALSE(fs::exists(lockFile()));
  EXPECT_FALSE(HasAppLock());
}

TEST_F(AppLockTest, DamagedFilesReadAsNoLockButABadSaltLocksOut) {
  struct Case {
    const char* file;
    bool hasLock;
    bool anyPasswordOpens;
  };
  // A salt or hash that is empty or not a string reads as no lock. In the last row both are
  // non-empty strings, so a lock exists, but the salt is not hex and the check fails.
  const Case cases[] = {
      {"not json", false, true},
      {"[]", false, true},
      {R"({"salt":"","hash":"abc"})", false, true},
      {R"({"salt":"00","hash":""})", false, true},
      {R"({"salt":5,"hash":"abc"})", false, true},
      {R"({"salt":"zz-not-hex","hash":"abc"})", true, false},
  };
  for (const auto& c : cases) {
    writeLock(c.file);
    EXPECT_EQ(HasAppLock(), c.hasLock) << c.file;
    EXPECT_EQ(CheckAppLockPassword("whatever"), c.anyPasswordOpens) << c.file;
  }
  // With a damaged file a new password can be set without the old one.
  writeLock("{");
  EXPECT_TRUE(SetAppLockPassword("", "fresh").ok());
  EXPECT_TRUE(CheckAppLockPassword("fresh"));
}

TEST(AppLockWithoutConfig, SetFailsAndNothingIsLocked) {
  testing::TempConfig config;
  // Declared after config, so these overrides are undone before the temporary config goes, as
  // locals are destroyed in reverse order.
  testing::ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
  testing::ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_FALSE(HasAppLock());
  auto result = SetAppLockPassword("", "x");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "config dir unavailable");
}

}  // namespace
}  // namespace corvella
