#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/app.h"

namespace corvella {

// How far a long import or export has come. `step` is told after each table
// or batch (what, how many done, how many in all); `finished` once the work
// is stored, before anyone is told the data changed. Either may be empty.
struct ExchangeProgress {
  std::function<void(std::string_view what, std::size_t done, std::size_t total)> step;
  std::function<void(std::size_t done, std::size_t total)> finished;

  void report(std::string_view what, std::size_t done, std::size_t total) const {
    if (step) step(what, done, total);
  }
  void finish(std::size_t done, std::size_t total) const {
    if (finished) finished(done, total);
  }
};

// Progress for the window: "exchange-progress" host events carrying the task
// ("import-markdown", ...), the counts and whether it has finished.
ExchangeProgress windowProgress(App& app, std::string task);

// How many files, notes or rows go between two progress reports.
inline constexpr std::size_t kProgressEvery = 250;

}  // namespace corvella
