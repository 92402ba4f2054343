/*
 * Checks the tray without a real icon: the menu's contents, what each command does to the window
 * and the page, and the loop that runs clicks on its own thread. The fixture builds TrayActions
 * over a test app whose shell records calls and events, with callbacks that record autostart
 * requests and icon removals. Tests run a command, then compare those records, clearing them first
 * wherever earlier steps have left entries.
 */
#include <gtest/gtest.h>

#include <future>

#include "applock/app_lock.h"
#include "operations/operations.h"
#include "support/app_fixture.h"
#include "tray/click_loop.h"
#include "tray/tray_actions.h"

namespace corvella {
namespace {


// The rows are spelled out again rather than taken from trayMenu(), so a changed word or order
// fails here. Commands are not compared; the tests below run them directly.
TEST(TrayMenu, ItemsInOrderWithTheirTooltipsAndKinds) {
  using K = TrayItemKind;
  struct Row {
    K kind;
    const char* label;
    const char* tooltip;
  };
  const Row expected[] = {
      {K::Label, "Corvella v1.0.0", ""},
      {K::Separator, "", ""},
      {K::Action, "Open Corvella", "Show the Corvella window"},
      {K::Action, "New note", "Create a new note"},
      {K::Action, "Lock now", "Lock Corvella until its password is given"},
      {K::Separator, "", ""},
      {K::Action, "Export backup...", "Save all data to a JSON file"},
      {K::Action, "Export notes as Markdown...", "Save notes as .md files"},
      {K::Action, "Import backup...", "Restore data from a JSON backup"},
      {K::Action, "Import notes...", "Import an Evernote or Google Keep export"},
      {K::Action, "Import Markdown folder...", "Import .md files as notes"},
      {K::Separator, "", ""},
      {K::Check, "Start at login", "Launch Corvella at login"},
      {K::Separator, "", ""},
      {K::Action, "Quit", "Quit Corvella completely"},
  };
  const auto& menu = trayMenu();
  // Must stop the test on a mismatch, because the loop indexes expected by the menu's size.
  ASSERT_EQ(menu.size(), std::size(expected));
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].kind, expected[i].kind) << i;
    EXPECT_EQ(menu[i].label, expected[i].label) << i;
    EXPECT_EQ(menu[i].tooltip, expected[i].tooltip) << i;
  }
}

class TrayActionsTest : public testing::AppTest {
 protected:
  // Each call gives a new TrayActions with its own quitting flag, while the recorders belong to
  // the fixture and add up over all of them. The callbacks hold the fixture's address, so the
  // result must not outlive the test.
  TrayActions actions(Result<void> autostartAnswer = {}) {
    return TrayActions(
        app,
        [this, autostartAnswer](bool on) {
          autostartCalls.push_back(on);
          return autostartAnswer;
        },
        [this] { ++iconsRemoved; });
  }

  std::vector<bool> autostartCalls;
  int iconsRemoved = 0;
};

TEST_F(TrayActionsTest, EachCommandShowsTheWindowOrNotAndSendsItsEvent) {
  using C = TrayCommand;
  const std::vector<std::string> shown = {"unminimise", "show"};
  struct Case {
    C command;
    std::vector<std::string> calls;
    std::vector<std::string> events;
  };
  // LockNow is left out because its outcome depends on whether a lock is set; it has its own test.
  const Case cases[] = {
      {C::Open, shown, {}},
      {C::NewNote, shown, {"tray-new-note"}},
      // Each dialog item shows the window, then opens its dialog over it.
      {C::ExportBackup, {"unminimise", "show", "saveFileDialog"}, {}},
      {C::ExportMarkdown, {"unminimise", "show", "folderDialog"}, {}},
      {C::ImportBackup, {"unminimise", "show", "openFileDialog"}, {}},
      {C::ImportMarkdown, {"unminimise", "show", "folderDialog"}, {}},
      {C::ImportNotes, shown, {"tray-import-notes"}},
      {C::ToggleAutostart, {}, {}},
      {C::Quit, {"quit"}, {}},
  };
  for (const auto& c : cases) {
    shell.takeCalls();
    shell.events.clear();
    // Starting hidden makes the last check meaningful: the flag may turn false only for commands
    // that showsWindow() names.
    app.windowHidden = true;
    auto tray = actions();
    tray.run(c.command);
    EXPECT_EQ(shell.takeCalls(), c.calls) << static_cast<int>(c.command);
    EXPECT_EQ(eventNames(), c.events) << static_cast<int>(c.command);
    EXPECT_EQ(app.windowHidden.load(), !showsWindow(c.command)) << static_cast<int>(c.command);
  }
}

TEST_F(TrayActionsTest, LockNowLocksWithoutShowingTheWindowOrOffersToSetALock) {
  // No lock set: the window comes forward with the lock's settings.
  app.windowHidden = true;
  // LockNow is not in showsWindow(), so the window calls here come from the branch in run() taken
  // when the operation fails.
  actions().run(TrayCommand::LockNow);
  EXPECT_EQ(shell.takeCalls(), (std::vector<std::string>{"unminimise", "show"}));
  EXPECT_EQ(eventNames(), std::vector<std::string>{"open-lock-settings"});

  ASSERT_TRUE(SetAppLockPassword("", "pw").ok());
  // Marks the lock as opened, so the check below proves that LockNow closed it again.
  app.lockOpened = true;
  shell.events.clear();
  // The first half brought the window forward; hiding it again shows that locking leaves it
  // hidden.
  app.windowHidden = true;
  actions().run(TrayCommand::LockNow);
  EXPECT_TRUE(shell.takeCalls().empty());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"app-locked"});
  EXPECT_FALSE(app.lockOpened.load());
  EXPECT_TRUE(app.windowHidden.load());
  // The page's reads are closed again until the password is given.
  EXPECT_FALSE(callOperation(app, "DBSelect", nlohmann::json::array({"notes", "{}"})).ok());
}

TEST_F(TrayActionsTest, NewNoteSendsNothingBeforeTheWindowExists) {
  // With no shell set, showing the window and emitting the event must both pass without effect.
  app.setCtx(nullptr);
  actions().run(TrayCommand::NewNote);
  EXPECT_TRUE(shell.events.empty());
  EXPECT_TRUE(shell.takeCalls().empty());
}

TEST_F(TrayActionsTest, ToggleFollowsTheAutostartAnswer) {
  struct Case {
    bool before;
    bool succeeds;
    bool after;
    bool asked;
  };
  // Columns are the mark before, whether the callback succeeds, the mark after, and the value
  // asked for. An unmarked item whose callback fails asks for true but stays false.
  const Case cases[] = {
      {true, true, false, false},
      {true, false, false, false},  // switching off clears the mark whatever happens
      {false, true, true, true},
      {false, false, false, true},  // a failed switch-on leaves the mark off
  };
  for (const auto& c : cases) {
    autostartCalls.clear();
    auto tray =
        actions(c.succeeds ? Result<void>{} : Result<void>{Error{"write autostart: denied"}});
    EXPECT_EQ(tray.run(TrayCommand::ToggleAutostart, c.before), c.after);
    // A one-element list: the callback must be asked exactly once per click.
    EXPECT_EQ(autostartCalls, std::vector<bool>{c.asked});
  }
}

TEST_F(TrayActionsTest, QuitRunsOnceAndEndsTheClickLoop) {
  auto tray = actions();
  {
    ClickLoop loop(tray);
    std::promise<void> firstDone;
    loop.post(TrayCommand::Open, false, [&](bool) { firstDone.set_value(); });
    // Waits until Open has been acted on, so its window calls are recorded before Quit is posted.
    firstDone.get_future().wait();
    loop.post(TrayCommand::Quit);
    loop.post(TrayCommand::NewNote);  // taken after Quit: never acted on
  }
  // The same TrayActions has already quit through the loop, so this second Quit returns at the
  // flag: one "quit" call and one icon removal in total.
  tray.run(TrayCommand::Quit);
  EXPECT_EQ(shell.takeCalls(), (std::vector<std::string>{"unminimise", "show", "quit"}));
  EXPECT_TRUE(shell.events.empty());
  EXPECT_EQ(iconsRemoved, 1);
}

}  // namespace
}  // namespace corvella
