/*
 * Checks the choice between GPU and software compositing in two halves: the pure decision from a
 * flag and a setting string, and the folder probe that looks for a usable render node.
 */
#include "shell/desktop/compositing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/temp_config.h"

namespace corvella {
namespace {

TEST(ChooseCompositing, UsesTheGpuOnlyWhenMesaMayUseIt) {
  struct Case {
    bool renderNode;
    // Empty, "0" and "false" leave the GPU allowed, while "1" and "true" force software even with
    // a render node present.
    const char* alwaysSoftware;
    Compositing expected;
  };
  const Case cases[] = {
      {true, "", Compositing::Gpu},          {true, "0", Compositing::Gpu},
      {true, "false", Compositing::Gpu},     {true, "1", Compositing::Software},
      {true, "true", Compositing::Software}, {false, "", Compositing::Software},
      {false, "0", Compositing::Software},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseCompositing(c.renderNode, c.alwaysSoftware), c.expected)
        << c.renderNode << " " << c.alwaysSoftware;
}

TEST(HasRenderNode, FindsOnlyARenderNodeThisUserMayOpen) {
  testing::TempConfig temp;
  const auto dri = temp.root() / "dri";
  EXPECT_FALSE(hasRenderNode(dri)) << "no folder";
  std::filesystem::create_directories(dri);
  // Plain files stand in for device nodes, so the probe must go by name and access, not by file
  // type.
  std::ofstream(dri / "card0").put('x');
  EXPECT_FALSE(hasRenderNode(dri)) << "a display node is not a render node";
  std::ofstream(dri / "renderD128").put('x');
  EXPECT_TRUE(hasRenderNode(dri));
  if (geteuid() != 0) {  // root opens anything
    // card0 stays readable here, so only the render node's lost permissions can turn the answer to
    // false.
    chmod((dri / "renderD128").c_str(), 0);
    EXPECT_FALSE(hasRenderNode(dri)) << "a node the user may not open";
  }
}

}  // namespace
}  // namespace corvella
