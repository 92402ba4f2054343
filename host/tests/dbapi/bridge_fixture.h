#pragma once

#include <gtest/gtest.h>

#include "../db/db_fixture.h"
#include "dbapi/bridge.h"

namespace corvella::testing {

class BridgeTest : public DbTest {
 protected:
  // The rows JSON of a call that must succeed.
  Json ok(Result<std::string> result) {
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.ok() ? Json::parse(*result) : Json();
  }
  // The error text of a call that must fail.
  std::string err(Result<std::string> result) {
    EXPECT_FALSE(result.ok()) << "unexpected success: " << *result;
    return result.ok() ? std::string() : result.error().message;
  }

  void SetUp() override {
    DbTest::SetUp();
    bridge = std::make_unique<QueryBridge>(*db, clock);
  }

  std::unique_ptr<QueryBridge> bridge;
};

}  // namespace corvella::testing
