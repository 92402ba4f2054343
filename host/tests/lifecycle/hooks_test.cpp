#include <gtest/gtest.h>

#include <fstream>

#include "support/app_fixture.h"
#include "lifecycle/hooks.h"
#include "settings/settings.h"

namespace corvella {
namespace {

using testing::FakeShell;

struct HooksTest : ::testing::Test {
  testing::TempConfig config;
  ManualClock clock{testing::fixedNow()};
  FakeShell shell;
  testing::FakeNotifier notifier;
  App app{clock, notifier};
};

TEST_F(HooksTest, StartupOpensTheDatabaseRestoresThePlaceAndActsOnLinks) {
  app.settings = {1000, 700, 40, 60, true, true};
  ASSERT_TRUE(startup(app, shell, {"corvella://note?id=n1"}).ok());
  EXPECT_NE(app.db(), nullptr);
  EXPECT_EQ(app.ctx(), &shell);
  EXPECT_EQ(shell.takeCalls(),
            (std::vector<std::string>{"setPosition 40,60", "maximise", "unminimise", "show"}));
  ASSERT_EQ(shell.events.size(), 1u);
  EXPECT_EQ(shell.events[0].payload, "n1");
  shutdown(app);
  EXPECT_EQ(app.db(), nullptr);
}

TEST_F(HooksTest, StartupFailsWhenTheDatabaseCannotBeCreated) {
  std::ofstream(config.root() / "Corvella") << "a file where the folder belongs";
  auto result = startup(app, shell, {});
  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(result.error().message.starts_with("create data dir: ")) << result.error().message;
}

TEST_F(HooksTest, BeforeQuitStoresTheWindowState) {
  struct Case {
    const char* name;
    bool maximised, minimised;
    AppSettings expected;
  };
  const AppSettings stored{900, 600, 5, 6, false, true};
  const Case cases[] = {
      {"normal", false, false, {1000, 700, 40, 60, false, true}},
      {"maximised", true, false, {900, 600, 5, 6, true, true}},
      {"minimised", false, true, {900, 600, 5, 6, false, true}},
  };
  app.setCtx(&shell);
  for (const auto& c : cases) {
    saveSettings(stored);
    shell.windowSize = {1000, 700};
    shell.place = {40, 60};
    shell.maximised = c.maximised;
    shell.minimised = c.minimised;
    app.windowHidden = false;
    beforeQuit(app);
    EXPECT_EQ(loadSettings(), c.expected) << c.name;
    EXPECT_TRUE(app.windowHidden) << c.name;
  }
}

TEST_F(HooksTest, SecondLaunchShowsTheWindowOnlyWithoutArguments) {
  app.setCtx(&shell);
  secondLaunch(app, {"--something"});
  EXPECT_FALSE(shell.visible);
  secondLaunch(app, {});
  EXPECT_TRUE(shell.visible);
}

}  // namespace
}  // namespace corvella
