/*
 * Passes command-line arguments to handleLaunchArgs and checks the window's state, the events sent
 * to the shell and the due time stored for one reminder. Each case in the table resets all of
 * these first, so its expectations describe a single call. parseLaunchLink is also tested alone,
 * for decoding, repeated parameters and malformed links.
 */
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "protocol/launch_link.h"
#include "protocol/protocol.h"

namespace corvella {
namespace {

using testing::AppTest;

class LaunchArgsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The reminder starts completed and announced, so a snooze has both marks to clear.
    ASSERT_TRUE(app.db()->run("INSERT INTO reminders (id, text, date, time, user_id, completed, notified_at) "
                              "VALUES ('r1', 'Call', '2026-01-01', '09:00', 'u', 1, 'x')").ok());
  }
  // Joins date and time with a space, the form the cases use for their expected due time.
  std::string reminderDue() {
    auto rows = app.db()->query("SELECT date || ' ' || time FROM reminders WHERE id = 'r1'");
    (void)rows->step();
    return std::string(rows->columnText(0));
  }
};

TEST_F(LaunchArgsTest, EachLinkActsByItsHostWord) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  struct Case {
    std::vector<std::string> args;
    // True when the call must leave the window visible, not minimised and no longer marked as
    // hidden.
    bool shown;
    std::vector<testing::FakeShell::Event> events;
    std::string reminderDue;  // after the call
  };
  const std::string untouched = "2026-01-01 09:00";
  // A note link without a usable id still shows the window but sends no event, and so does an
  // unknown host word, including Note with a capital. A scheme in capitals or a broken percent
  // escape in the host does nothing. Snooze links leave the window alone: 0, -5, abc or a missing
  // id change nothing, while min=10 moves the reminder from the clock's 12:00 to 12:10. Several
  // links act in the order given.
  const Case cases[] = {
      {{"corvella://note?id=abc"}, true, {{"open-note", "abc"}}, untouched},
      {{"corvella://note/?id=a%20b&id=second"}, true, {{"open-note", "a b"}}, untouched},
      {{"corvella://note"}, true, {}, untouched},
      {{"corvella://note?id="}, true, {}, untouched},
      {{"corvella://Note?id=abc"}, true, {}, untouched},
      {{"corvella://reminders"}, true, {{"open-reminders", nullptr}}, untouched},
      {{"corvella://whatever"}, true, {}, untouched},
      {{"CORVELLA://note?id=abc"}, false, {}, untouched},
      {{"corvella://"}, true, {}, untouched},  // eleven characters: a link without a host word
      {{"corvella:/"}, false, {}, untouched},
      {{"--verbose", "/tmp/file.txt"}, false, {}, untouched},
      {{"corvella://no%zzte"}, false, {}, untouched},
      {{"corvella://snooze?id=r1&min=0"}, false, {}, untouched},
      {{"corvella://snooze?id=r1&min=-5"}, false, {}, untouched},
      {{"corvella://snooze?id=r1&min=abc"}, false, {}, untouched},
      {{"corvella://snooze?min=10"}, false, {}, untouched},
      {{"corvella://snooze?id=r1&min=10"}, false, {{"reminders-changed", nullptr}}, "2026-03-10 12:10"},
      {{"corvella://note?id=x", "corvella://reminders"}, true, {{"open-note", "x"}, {"open-reminders", nullptr}}, untouched},
  };
  for (const auto& c : cases) {
    shell.events.clear();
    shell.visible = false;
    shell.minimised = true;
    app.windowHidden = true;
    // Puts back the due time and the completed mark that a snooze in an earlier case may have
    // changed.
    ASSERT_TRUE(app.db()->run("UPDATE reminders SET date = '2026-01-01', time = '09:00', completed = 1").ok());
    handleLaunchArgs(app, c.args);
    const std::string label = c.args.front();
    EXPECT_EQ(shell.visible, c.shown) << label;
    EXPECT_EQ(!shell.minimised, c.shown) << label;
    EXPECT_EQ(app.windowHidden.load(), !c.shown) << label;
    // The sizes must match before the loop below uses one index for both lists.
    ASSERT_EQ(shell.events.size(), c.events.size()) << label;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      EXPECT_EQ(shell.events[i].name, c.events[i].name) << label;
      EXPECT_EQ(shell.events[i].payload, c.events[i].payload) << label;
    }
    EXPECT_EQ(reminderDue(), c.reminderDue) << label;
  }
  // The loop sets completed back to 1 before each case and its last case does not snooze, so one
  // more snooze is needed to see the marks cleared.
  handleLaunchArgs(app, {"corvella://snooze?id=r1&min=1"});
  auto rows = app.db()->query("SELECT completed, notified_at IS NULL FROM reminders");
  (void)rows->step();
  EXPECT_EQ(rows->columnInt(0), 0) << "a snooze re-arms the reminder";
  EXPECT_EQ(rows->columnInt(1), 1);
}

TEST_F(LaunchArgsTest, NothingHappensBeforeTheWindowExists) {
  app.setCtx(nullptr);
  handleLaunchArgs(app, {"corvella://note?id=abc", "corvella://reminders"});
  // The fake shell still exists and would record a call, so empty lists show that nothing reached
  // it once the app had no shell.
  EXPECT_TRUE(shell.events.empty());
  EXPECT_TRUE(shell.takeCalls().empty());
}

TEST(LaunchLink, ParsesHostAndFirstQueryValues) {
  // min is given twice and the first value, 10, wins. The escaped slash in id is decoded, giving
  // r/1.
  auto link = parseLaunchLink("corvella://snooze?min=10&id=r%2F1&min=20#frag");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->host, "snooze");
  EXPECT_EQ(link->param("id"), "r/1");
  EXPECT_EQ(link->param("min"), "10");
  // A line break inside the link makes it invalid, as does a single slash after the scheme.
  EXPECT_FALSE(parseLaunchLink("corvella://x\ny"));
  EXPECT_FALSE(parseLaunchLink("corvella:/x"));
}

}  // namespace
}  // namespace corvella
