/*
 * Checks attachWeak and addWeakTimeout, which tie a GLib source to an owner without keeping that
 * owner alive. Each test attaches a source to a private main context, turns it a fixed number of
 * times and looks at the ticks and at whether the source was removed. The tests hold a reference
 * to the source, so they can still query it after removal and must release it.
 */
#include "glib_loop/weak_source.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

using namespace std::chrono_literals;

// A main context of the test's own, turned by hand.
struct WeakSourceTest : ::testing::Test {
  ~WeakSourceTest() override { g_main_context_unref(context); }
  void turn(int times) {
    // FALSE means the call does not wait, so a turn with nothing ready returns at once.
    for (int i = 0; i < times; ++i) g_main_context_iteration(context, FALSE);
  }
  GMainContext* context = g_main_context_new();
};

struct Owner {
  int ticks = 0;
};

TEST_F(WeakSourceTest, RunsWhileTheOwnerLivesAndAsLongAsItAsks) {
  struct Case {
    const char* name;
    int ticksWanted;  // the tick answers true until this many have run
    int expectedTicks;
    bool removed;
  } cases[] = {
      {"once", 1, 1, true},
      {"three times", 3, 3, true},
      {"on and on", 100, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto owner = std::make_shared<Owner>();
    // With three ticks wanted, the first two answer true and the third answers false, which
    // removes the source; the two turns left do nothing.
    GSource* source = attachWeak<Owner>(g_idle_source_new(), context, owner,
                                        [&c](Owner& o) { return ++o.ticks < c.ticksWanted; });
    turn(5);
    EXPECT_EQ(owner->ticks, c.expectedTicks);
    EXPECT_EQ(g_source_is_destroyed(source), c.removed);
    // Otherwise this source would stay in the context and take part in the next case's turns.
    if (!c.removed) g_source_destroy(source);
    g_source_unref(source);
  }
}

TEST_F(WeakSourceTest, ASourceWhoseOwnerIsGoneDoesNothingAndIsRemoved) {
  auto owner = std::make_shared<Owner>();
  std::weak_ptr<Owner> watch = owner;
  auto state = std::make_shared<int>(0);  // stands for what the tick holds
  bool ticked = false;
  GSource* source = addWeakTimeout<Owner>(context, 0ms, owner, [&ticked, state](Owner&) {
    ticked = true;
    return true;
  });
  // One count is the test's own and the other belongs to the copy held by the tick.
  EXPECT_EQ(state.use_count(), 2);
  owner.reset();
  EXPECT_TRUE(watch.expired()) << "the source does not keep its owner alive";

  turn(3);
  EXPECT_FALSE(ticked);
  EXPECT_TRUE(g_source_is_destroyed(source));
  // Checked before the unref below, so the tick must be freed on removal even while the test still
  // holds the source.
  EXPECT_EQ(state.use_count(), 1) << "the tick was freed with the source";
  g_source_unref(source);
}

TEST_F(WeakSourceTest, ATimeoutWaitsItsDelay) {
  auto owner = std::make_shared<Owner>();
  GSource* source = addWeakTimeout<Owner>(context, 1h, owner, [](Owner& o) {
    ++o.ticks;
    return false;
  });
  turn(3);
  EXPECT_EQ(owner->ticks, 0);
  EXPECT_FALSE(g_source_is_destroyed(source));
  g_source_destroy(source);
  g_source_unref(source);
}

}  // namespace
}  // namespace corvella
