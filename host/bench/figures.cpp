/*
 * Collects benchmark results by name until main prints them. Times are appended to a list, while a
 * value recorded again replaces the earlier one. Names with nothing recorded read back as null,
 * which is how main leaves out figures whose benchmark didn't run.
 */
#include "bench/figures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace corvella::bench {
namespace {

std::map<std::string, std::vector<double>>& sampleStore() {
  static std::map<std::string, std::vector<double>> store;
  return store;
}

std::map<std::string, double>& valueStore() {
  static std::map<std::string, double> store;
  return store;
}

}  // namespace

void recordSample(const std::string& name, double ms) { sampleStore()[name].push_back(ms); }

const std::vector<double>* samples(const std::string& name) {
  auto it = sampleStore().find(name);
  return it == sampleStore().end() || it->second.empty() ? nullptr : &it->second;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  // For five values and p = 50, 2.5 rounds up to rank 3, the middle one. The clamp makes p = 0
  // give the smallest value.
  auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * values.size()));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void recordValue(const std::string& name, double v) { valueStore()[name] = v; }

const double* value(const std::string& name) {
  auto it = valueStore().find(name);
  return it == valueStore().end() ? nullptr : &it->second;
}

}  // namespace corvella::bench
