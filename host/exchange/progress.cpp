/*
 * Builds both callbacks on one sender, differing only in the finished flag; the step's text is
 * dropped.
 */
#include "exchange/progress.h"

#include <nlohmann/json.hpp>

namespace corvella {

ExchangeProgress windowProgress(App& app, std::string task) {
  // Holds the App by reference, so it must outlive the callbacks.
  auto send = [&app, task](std::size_t done, std::size_t total, bool finished) {
    app.emit("exchange-progress",
             {{"task", task}, {"done", done}, {"total", total}, {"finished", finished}});
  };
  return {
      [send](std::string_view, std::size_t done, std::size_t total) { send(done, total, false); },
      [send](std::size_t done, std::size_t total) { send(done, total, true); }};
}

}  // namespace corvella
