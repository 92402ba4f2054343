/*
 * Captures both standard streams around a logLine call to check which one the level selects, and
 * that the arguments are formatted and a newline is added.
 */
#include "core/log.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

TEST(LogLine, InfoGoesToStandardOutputAndTheRestToStandardError) {
  struct Case {
    LogLevel level;
    bool out;
  } cases[] = {{LogLevel::Info, true}, {LogLevel::Warning, false}, {LogLevel::Error, false}};
  for (const auto& c : cases) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    logLine(c.level, "clipper server: listening on %s:%d", "127.0.0.1", 5123);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string line = "clipper server: listening on 127.0.0.1:5123\n";
    // The unused stream must be empty, so a line written to both fails.
    EXPECT_EQ(out, c.out ? line : "");
    EXPECT_EQ(err, c.out ? "" : line);
  }
}

}  // namespace
}  // namespace corvella
