/*
 * Covers notes made from a quick text and the window's change between its full and its compact
 * layout. The shell stands in for the window and records size, place, calls and events, while
 * app.windowHidden and app.quickCaptureActive carry the state from one operation to the next.
 * Going compact saves the full geometry, and HideWindow or RestoreFullWindow puts it back, so the
 * tests call them in that order and look at both sides after each step.
 */
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "capture/quick_capture.h"
#include "core/data_dir.h"

namespace corvella {
namespace {

using testing::AppTest;

class QuickCaptureTest : public AppTest {
 protected:
  std::pair<std::string, std::string> lastNote() {
    auto rows = app.db()->query("SELECT title, content FROM notes ORDER BY rowid DESC LIMIT 1");
    // With no note stored, this gives a pair of empty texts.
    if (!*rows->step()) return {};
    return {std::string(rows->columnText(0)), std::string(rows->columnText(1))};
  }
};

TEST_F(QuickCaptureTest, NotesTakeTheTrimmedTextAndItsFirstLineAsTitle) {
  const std::string long75(75, 'x');
  // 75 letters of two bytes each, so that a title cut by bytes would differ from one cut by
  // characters.
  const std::string cyrillic75 = [] { std::string s; for (int i = 0; i < 75; ++i) s += "\xd0\x96"; return s; }();
  struct Case {
    std::string text, title, content;
  };
  // The title ends at the first line break, without the CR of a CRLF, and holds at most 60
  // characters: 60 times "x", or 120 bytes of the Cyrillic text. The content is never cut.
  // Trimming removes ASCII blanks only, so the no-break spaces stay.
  const Case cases[] = {
      {"  \n  Buy milk\nand bread  \n", "Buy milk", "Buy milk\nand bread"},
      {"Line one\r\nLine two", "Line one", "Line one\r\nLine two"},
      {"\t\xc2\xa0kept nbsp\xc2\xa0 ", "\xc2\xa0kept nbsp\xc2\xa0", "\xc2\xa0kept nbsp\xc2\xa0"},
      {long75, std::string(60, 'x'), long75},
      {cyrillic75 + "\nrest", cyrillic75.substr(0, 120), cyrillic75 + "\nrest"},
  };
  for (const auto& c : cases) {
    shell.events.clear();
    ASSERT_TRUE(CreateQuickNote(app, c.text).ok()) << c.text;
    EXPECT_EQ(lastNote(), std::make_pair(c.title, c.content)) << c.text;
    EXPECT_EQ(eventNames(), std::vector<std::string>{"notes-changed"});
  }
  auto rows = app.db()->query("SELECT count(*) FROM notes WHERE pinned = 0 AND user_id = ?", {std::string(kLocalUserId)});
  (void)rows->step();
  // One note for each of the five cases.
  EXPECT_EQ(rows->columnInt(0), 5);
}

TEST_F(QuickCaptureTest, BlankTextIsRefused) {
  for (const char* text : {"", "  \n\t\r\n "}) {
    // The second text consists of nothing but characters that are trimmed away, so it counts as
    // empty too.
    auto result = CreateQuickNote(app, text);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, "empty note");
  }
  EXPECT_TRUE(shell.events.empty());
}

TEST_F(QuickCaptureTest, CompactLayoutRemembersTheGeometryOfTheFirstPress) {
  shell.windowSize = {1000, 700};
  shell.place = {40, 60};
  app.windowHidden = true;

  onQuickCaptureHotkey(app);
  EXPECT_EQ(shell.windowSize, (Size{520, 220}));
  EXPECT_TRUE(shell.visible);
  EXPECT_FALSE(app.windowHidden);
  EXPECT_TRUE(app.quickCaptureActive);
  EXPECT_EQ(shell.events.back().payload, true);

  shell.minimised = true;  // a second press while compact keeps the first geometry
  onQuickCaptureHotkey(app);
  EXPECT_EQ(shell.events.back().payload, true);

  // Hiding also leaves the compact layout, so the window has its full size and place again when it
  // is next shown.
  HideWindow(app);
  EXPECT_EQ(shell.windowSize, (Size{1000, 700}));
  EXPECT_EQ(shell.place, (Point{40, 60}));
  EXPECT_FALSE(shell.visible);
  EXPECT_TRUE(app.windowHidden);
  EXPECT_FALSE(app.quickCaptureActive);

  ShowQuickCapture(app);
  // A move made while compact must not replace the saved place.
  shell.place = {300, 300};  // centred while compact
  RestoreFullWindow(app);
  EXPECT_EQ(shell.windowSize, (Size{1000, 700}));
  EXPECT_EQ(shell.place, (Point{40, 60}));
  EXPECT_TRUE(shell.visible);
  EXPECT_FALSE(app.windowHidden);

  // Empties the record, so that the check below sees only the calls of the next line.
  shell.takeCalls();
  RestoreFullWindow(app);  // not compact: only shows
  EXPECT_EQ(shell.takeCalls(), std::vector<std::string>{"show"});
}

TEST_F(QuickCaptureTest, HotkeyOnAnOpenWindowOnlyBringsItForward) {
  shell.visible = false;  // hidden by its close button: windowHidden stays false
  onQuickCaptureHotkey(app);
  EXPECT_EQ(shell.takeCalls(), (std::vector<std::string>{"unminimise", "show"}));
  EXPECT_EQ(shell.events.back().name, "quick-capture");
  EXPECT_EQ(shell.events.back().payload, false);
  EXPECT_FALSE(app.quickCaptureActive);
}

TEST_F(QuickCaptureTest, WindowOperationsWaitForTheWindow) {
  // Without a window the operations return without doing anything. A note needs only the database,
  // so it is stored even then.
  app.setCtx(nullptr);
  app.windowHidden = true;
  ShowQuickCapture(app);
  HideWindow(app);
  RestoreFullWindow(app);
  onQuickCaptureHotkey(app);
  EXPECT_TRUE(shell.takeCalls().empty());
  EXPECT_TRUE(shell.events.empty());
  EXPECT_TRUE(CreateQuickNote(app, "still stored").ok());
}

}  // namespace
}  // namespace corvella
