#include <gtest/gtest.h>

#include "core/process.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

// The two programs find each other installed and in a build tree; desktop
// entries name `corvella` whichever of them is running.
TEST(ProcessPaths, TheLauncherAndTheWindowProgramFindEachOther) {
  struct Case {
    fs::path launcher, window;
  } cases[] = {
      {"/usr/bin/corvella", "/usr/libexec/corvella/corvella-window"},
      {"/opt/corvella/bin/corvella", "/opt/corvella/libexec/corvella/corvella-window"},
      {"/work/build/default/host/corvella", "/work/build/default/host/corvella-window"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowProgramFor(c.launcher), c.window) << c.launcher;
    EXPECT_EQ(launcherFor(c.window), c.launcher) << c.window;
    EXPECT_EQ(launcherFor(c.launcher), c.launcher) << "the launcher names itself";
  }
  EXPECT_EQ(launcherFor("/work/build/host/tests/test_core"), "/work/build/host/tests/test_core");
}

}  // namespace
}  // namespace corvella
