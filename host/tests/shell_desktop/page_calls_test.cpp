/*
 * Checks when PageCalls counts a page as settled, which takes both no running call and a quiet
 * spell gone by. Times are handed in as offsets from t0, so nothing here sleeps.
 */
#include "shell/desktop/page_calls.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

using namespace std::chrono_literals;
using Clock = PageCalls::Clock;

TEST(PageCalls, SettlesOnlyOnceEveryCallIsAnsweredAndTheQuietSpellHasPassed) {
  const Clock::time_point t0 = Clock::now();
  PageCalls calls;
  calls.expectCalls(t0);
  EXPECT_FALSE(calls.settled(300ms, t0 + 299ms)) << "the page has not had its quiet spell";
  EXPECT_TRUE(calls.settled(300ms, t0 + 300ms)) << "a page with nothing to save lets the quit go on";

  calls.started(t0 + 100ms);
  calls.started(t0 + 150ms);
  calls.answered();
  EXPECT_FALSE(calls.settled(300ms, t0 + 2s)) << "one call is still running";
  calls.answered();
  // The last call started at 150 ms, so 150 + 300 = 450 ms is the first settled moment.
  EXPECT_TRUE(calls.settled(300ms, t0 + 450ms));
  EXPECT_FALSE(calls.settled(300ms, t0 + 449ms)) << "the quiet spell counts from the last call";
}

TEST(PageCalls, AnAnswerWithoutACallDoesNotHideARunningOne) {
  const Clock::time_point t0 = Clock::now();
  PageCalls calls;
  // A counter that fell to -1 here would be back at 0 after the next start, hiding that call.
  calls.answered();
  calls.started(t0);
  EXPECT_FALSE(calls.settled(0ms, t0 + 1s));
}

}  // namespace
}  // namespace corvella
