#pragma once

#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "support/scoped_env.h"

namespace corvella::testing {

// An App with a recording window in a temporary configuration folder, for
// the start-up and shut-down hooks.
struct LifecycleTest : ::testing::Test {
  // The clipper takes a free port: a Corvella running beside the tests keeps its own.
  ScopedEnv clipperPort{"CORVELLA_CLIPPER_PORT", "0"};
  TempConfig config;
  ManualClock clock{fixedNow()};
  FakeShell shell;
  FakeNotifier notifier;
  App app{clock, notifier};
};

}  // namespace corvella::testing
