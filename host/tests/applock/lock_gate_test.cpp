/*
 * Checks how the app lock slows repeated wrong passwords and when it counts as closed. The backoff
 * is tested as a plain function of the failure count, then through password checks whose waits are
 * collected in a list. The fixture sets a password before each gate test, so those start locked.
 */
#include <gtest/gtest.h>

#include "applock/app_lock.h"
#include "applock/lock_gate.h"
#include "support/app_fixture.h"

namespace corvella::testing {
namespace {

using std::chrono::milliseconds;

TEST(LockBackoff, DoublesFromHalfASecondUpToThirtySeconds) {
  // Six failures give 500 * 2^5 = 16000 ms; a seventh would give 32000 and is cut to 30000. The
  // huge last count must also land on the cap, not overflow.
  const std::pair<int, milliseconds> cases[] = {
      {0, milliseconds(0)},      {1, milliseconds(500)},     {2, milliseconds(1000)},
      {3, milliseconds(2000)},   {6, milliseconds(16000)},   {7, milliseconds(30000)},
      {50, milliseconds(30000)}, {1 << 30, milliseconds(30000)},
  };
  for (const auto& [failures, wait] : cases) EXPECT_EQ(lockBackoff(failures), wait) << failures;
}

class LockGateTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(SetAppLockPassword("", "open sesame").ok());
  }
  bool guess(const char* password) {
    // The wait is recorded instead of slept, so wrong guesses cost the test no time.
    return checkLockPassword(app, password, [this](milliseconds wait) { waits.push_back(wait); });
  }
  std::vector<milliseconds> waits;
};

TEST_F(LockGateTest, WrongPasswordsAreAnsweredSlowerEachTimeAndARightOneStartsAfresh) {
  EXPECT_TRUE(appLockHolds(app));
  EXPECT_FALSE(guess("guess 1"));
  EXPECT_FALSE(guess("guess 2"));
  EXPECT_FALSE(guess("guess 3"));
  EXPECT_TRUE(guess("open sesame"));
  EXPECT_FALSE(guess("guess 4"));
  // Five guesses leave four waits: the right one adds none and resets the count, so the next
  // failure costs 500 ms again.
  EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(500), milliseconds(1000), milliseconds(2000),
                                              milliseconds(500)}));
  // Checking is not opening: the window's lock stays until its own screen is answered.
  EXPECT_TRUE(appLockHolds(app));
}

TEST_F(LockGateTest, TheLockHoldsUntilOpenedAndARunWithoutOneStaysOpen) {
  EXPECT_TRUE(appLockHolds(app));
  app.lockOpened = true;
  EXPECT_FALSE(appLockHolds(app));

  App other{clock, notifier};
  // The current password goes first, the new one second; an empty new one removes the lock.
  ASSERT_TRUE(SetAppLockPassword("open sesame", "").ok());
  EXPECT_FALSE(appLockHolds(other));
  ASSERT_TRUE(SetAppLockPassword("", "later").ok());
  EXPECT_FALSE(appLockHolds(other)) << "a lock set from an open app does not close it";
}

}  // namespace
}  // namespace corvella::testing
