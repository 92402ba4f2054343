#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "attachments/attachments.h"
#include "core/data_dir.h"
#include "db/db_fixture.h"

namespace corvella::testing {

// A real database in a temporary configuration folder, and files to import.
class ImportTest : public DbTest {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    DbTest::SetUp();
  }

  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const auto path = config.root() / "source" / name;
    EXPECT_TRUE(makeDirs(path.parent_path()).ok());
    EXPECT_TRUE(writeFile(path, bytes, std::filesystem::perms(0644)).ok()) << path;
    return path;
  }

  // The names in the attachments folder, temporary ones included.
  std::vector<std::string> attachmentFiles() {
    std::vector<std::string> names;
    auto dir = attachmentsDir();
    std::error_code ec;
    if (dir)
      for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A 1x1 PNG, and the MD5 an export names it by.
inline constexpr const char* kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
inline constexpr const char* kPngMd5 = "b357a19c87624c7c4d131aeeb4ae677f";

}  // namespace corvella::testing
