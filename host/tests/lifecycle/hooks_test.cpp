/*
 * Runs the start-up, quit and second-launch hooks against a FakeShell, which records window calls
 * and events. Start-up must open the database before the tests can look at it, and shutdown must
 * let it go. The quit test goes through a table of window states and compares the settings written
 * to disk with those expected.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "lifecycle/lifecycle_fixture.h"
#include "support/app_fixture.h"
#include "support/scoped_env.h"
#include "capture/quick_capture.h"
#include "lifecycle/hooks.h"
#include "settings/settings.h"

namespace corvella {
namespace {

using testing::FakeShell;

struct HooksTest : testing::LifecycleTest {};

std::vector<std::string> eventNames(const FakeShell& shell) {
  std::vector<std::string> names;
  for (const auto& e : shell.events) names.push_back(e.name);
  return names;
}

TEST_F(HooksTest, StartupOpensTheDatabaseRestoresThePlaceAndActsOnLinks) {
  app.settings = {1000, 700, 40, 60, true, true};
  ASSERT_TRUE(startup(app, shell, {"corvella://note?id=n1"}).ok());
  EXPECT_NE(app.db(), nullptr);
  EXPECT_EQ(app.ctx(), &shell);
  // The order counts: the window gets its place and state before it is shown.
  EXPECT_EQ(shell.takeCalls(),
            (std::vector<std::string>{"setPosition 40,60", "maximise", "unminimise", "show"}));
  // The link is acted on after the clipper has reported its state, and the id in the link becomes
  // the payload of the event.
  EXPECT_EQ(eventNames(shell), (std::vector<std::string>{"clipper-status", "open-note"}));
  EXPECT_EQ(shell.events.back().payload, "n1");
  EXPECT_EQ(shell.events.front().payload["listening"], true);
  shutdown(app);
  EXPECT_EQ(app.db(), nullptr);
}

TEST_F(HooksTest, StartupFailsWhenTheDatabaseCannotBeCreated) {
  // The temporary stream closes at the end of this statement, so the file is in place when startup
  // tries to create a folder of that name.
  std::ofstream(config.root() / "Corvella") << "a file where the folder belongs";
  auto result = startup(app, shell, {});
  ASSERT_FALSE(result.ok());
  EXPECT_TRUE(result.error().message.starts_with("create data dir: ")) << result.error().message;
}

// The window is 1000x700 at (40, 60) before each case's last steps; the
// stored settings say 900x600 at (5, 6).
TEST_F(HooksTest, BeforeQuitStoresTheWindowState) {
  struct Case {
    const char* name;
    bool maximised, minimised;
    bool captureBox;  // the hotkey turned the hidden window into the compact capture box
    bool alert;       // a reminder alert took the window full screen
    AppSettings expected;
  };
  // Maximised, minimised and full-screen cases keep this size and place and change at most the
  // maximised flag. The normal and capture box cases replace them with 1000x700 at (40, 60).
  const AppSettings stored{900, 600, 5, 6, false, true};
  // clang-format off
  const Case cases[] = {
      {"normal", false, false, false, false, {1000, 700, 40, 60, false, true}},
      {"maximised", true, false, false, false, {900, 600, 5, 6, true, true}},
      {"minimised", false, true, false, false, {900, 600, 5, 6, false, true}},
      {"capture box", false, false, true, false, {1000, 700, 40, 60, false, true}},
      {"full-screen alert", false, false, false, true, {900, 600, 5, 6, true, true}},
      {"alert over the capture box", false, false, true, true, {900, 600, 5, 6, true, true}},
  };
  // clang-format on
  app.setCtx(&shell);
  // App and shell are shared by the cases, so each one first resets every state an earlier case
  // may have changed.
  for (const auto& c : cases) {
    saveSettings(stored);
    shell.windowSize = {1000, 700};
    shell.place = {40, 60};
    shell.maximised = c.maximised;
    shell.minimised = c.minimised;
    shell.fullScreen = false;
    app.quickCaptureActive = false;
    app.windowHidden = false;
    if (c.captureBox) {
      HideWindow(app);
      onQuickCaptureHotkey(app);
      // Makes sure the box really shrank the window; otherwise this case would repeat the normal
      // one.
      ASSERT_EQ(shell.windowSize, kQuickCaptureSize) << c.name;
    }
    if (c.alert) shell.setFullScreen(true);
    beforeQuit(app);
    EXPECT_EQ(loadSettings(), c.expected) << c.name;
    EXPECT_TRUE(app.windowHidden) << c.name;
  }
}

TEST_F(HooksTest, SecondLaunchShowsTheWindowOnlyWithoutArguments) {
  app.setCtx(&shell);
  // Arguments that hold no link leave the window as it is.
  secondLaunch(app, {"--something"});
  EXPECT_FALSE(shell.visible);
  secondLaunch(app, {});
  EXPECT_TRUE(shell.visible);
}

}  // namespace
}  // namespace corvella
