/*
 * Turns a Range header into one byte span, or into the whole-file or unsatisfiable answer.
 * resolveRange walks the comma-separated list, readSpec classifies each entry and clamps it to the
 * file, and the counts of entries seen and satisfied decide the result.
 */
#include "http/byte_range.h"

#include <limits>
#include <optional>

#include "core/text.h"

namespace corvella {
namespace {

constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();

std::string_view trim(std::string_view s) {
  return trimAscii(s, kBlanksAndTabs);
}

// Decimal digits only; a number too large for 64 bits saturates, which still
// gives the right answer (past the end, or the whole file).
std::optional<std::uint64_t> number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // The test is made before multiplying, so nothing wraps. Once n is kMax it stays there,
    // whatever digits follow.
    n = n > (kMax - d) / 10 ? kMax : n * 10 + d;
  }
  return n;
}

bool startsWithBytesUnit(std::string_view s) {
  constexpr std::string_view kUnit = "bytes=";
  if (s.size() < kUnit.size()) return false;
  for (std::size_t i = 0; i < kUnit.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kUnit[i]) return false;
  }
  return true;
}

enum class Spec { kMalformed, kUnsatisfiable, kSatisfiable };

// One range of the list, clamped to the file.
Spec readSpec(std::string_view spec, std::uint64_t size, RangeAnswer& out) {
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos) return Spec::kMalformed;
  const auto head = spec.substr(0, dash);
  const auto tail = spec.substr(dash + 1);
  if (head.empty()) {  // the last n bytes
    const auto n = number(tail);
    if (!n) return Spec::kMalformed;
    if (*n == 0 || size == 0) return Spec::kUnsatisfiable;
    // With size 1000, "-200" gives 800 to 999, and "-5000" gives the whole file, 0 to 999.
    out.first = *n >= size ? 0 : size - *n;
    out.last = size - 1;
    return Spec::kSatisfiable;
  }
  const auto first = number(head);
  const auto last = tail.empty() ? std::optional<std::uint64_t>(kMax) : number(tail);
  // Reversed bounds are tested before the size, so "5-2" is malformed even when both lie past the
  // end.
  if (!first || !last || *last < *first) return Spec::kMalformed;
  if (*first >= size) return Spec::kUnsatisfiable;
  out.first = *first;
  // An open end arrives as kMax and is clamped here: "900-" on 1000 bytes gives 900 to 999.
  out.last = *last >= size ? size - 1 : *last;
  return Spec::kSatisfiable;
}

}  // namespace

RangeAnswer resolveRange(std::string_view header, std::uint64_t size) {
  header = trim(header);
  if (!startsWithBytesUnit(header)) return {};
  std::string_view list = header.substr(6);
  RangeAnswer found;
  int satisfiable = 0;
  bool any = false;
  while (true) {
    const auto comma = list.find(',');
    const auto spec = trim(list.substr(0, comma));
    // Empty entries, as in "bytes=0-9,,", are skipped; a list with nothing else counts as no
    // range.
    if (!spec.empty()) {
      any = true;
      RangeAnswer candidate;
      switch (readSpec(spec, size, candidate)) {
        case Spec::kMalformed:
          return {};
        case Spec::kUnsatisfiable:
          break;
        case Spec::kSatisfiable:
          // The loop goes on after a match, because a later malformed entry still discards the
          // whole header.
          if (++satisfiable == 1) found = candidate;
          break;
      }
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  if (!any || satisfiable > 1) return {};
  if (satisfiable == 0) return {RangeAnswer::kUnsatisfiable};
  found.kind = RangeAnswer::kPartial;
  return found;
}

}  // namespace corvella
