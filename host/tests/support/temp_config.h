#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "core/clock.h"

namespace corvella::testing {

// Points $XDG_CONFIG_HOME at a fresh temporary folder for one test and removes it after.
class TempConfig {
 public:
  TempConfig();
  ~TempConfig();
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path dataDir() const { return root_ / "Corvella"; }

 private:
  std::filesystem::path root_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// 2026-03-10T12:00:00Z: a fixed moment the tests start their clocks at.
TimePoint fixedNow();

// A UTC time from its parts.
TimePoint utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace corvella::testing
