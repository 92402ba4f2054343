#pragma once

#include <gtest/gtest.h>

#include "app/app.h"
#include "db/open_db.h"
#include "support/fake_shell.h"
#include "support/temp_config.h"

namespace corvella::testing {

// An App with a recording shell as its window and a real database in a temporary folder.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = openDB(clock);
    ASSERT_TRUE(db.ok()) << db.error().message;
    app.setDatabase(std::move(*db));
    app.setCtx(&shell);
  }

  std::vector<std::string> eventNames() {
    std::vector<std::string> names;
    for (const auto& e : shell.events) names.push_back(e.name);
    return names;
  }

  TempConfig config;
  ManualClock clock{fixedNow()};
  FakeShell shell;
  FakeNotifier notifier;
  App app{clock, notifier};
};

}  // namespace corvella::testing
