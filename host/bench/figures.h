#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace corvella::bench {

// Per-iteration times in milliseconds, kept by name so that main can turn
// them into the figure lines once every benchmark has run.
void recordSample(const std::string& name, double ms);
const std::vector<double>* samples(const std::string& name);

// The p-th percentile (0-100) of a non-empty list, by nearest rank.
double percentile(std::vector<double> values, double p);

// Milliseconds since `start`.
inline double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A number a benchmark reports besides times (an average size, a count).
void recordValue(const std::string& name, double value);
const double* value(const std::string& name);

}  // namespace corvella::bench
