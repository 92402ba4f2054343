/*
 * Looks a character up first in a table of exact pairs, then in a table of ranges; both must stay
 * sorted, as each lookup is a binary search.
 */
#include "search/lower_case.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace corvella {
namespace {

#include "search/lower_case_table.inc"

}  // namespace

LowerCase lowerCaseOf(char32_t c) {
  if (c == 0x03A3) return {c, false};
  const auto pair = std::lower_bound(std::begin(kLowerCase), std::end(kLowerCase), c,
                                     [](const auto& entry, char32_t key) { return entry.first < key; });
  if (pair != std::end(kLowerCase) && pair->first == c) return {pair->second, true};
  // Finds the first range ending at or after c; its start still has to be checked.
  const auto range = std::lower_bound(std::begin(kCasedElsewhere), std::end(kCasedElsewhere), c,
                                      [](const auto& entry, char32_t key) { return entry.second < key; });
  const bool cased = range != std::end(kCasedElsewhere) && range->first <= c;
  return {c, !cased};
}

}  // namespace corvella
