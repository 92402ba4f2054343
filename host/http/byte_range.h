#pragma once

#include <cstdint>
#include <string_view>

namespace corvella {

// The answer a Range header calls for on a file of a given size.
struct RangeAnswer {
  enum Kind { kWhole, kPartial, kUnsatisfiable };
  Kind kind = kWhole;
  std::uint64_t first = 0;  // first and last byte of a partial answer, both included
  std::uint64_t last = 0;
};

// Reads "bytes=a-b", "bytes=a-" and "bytes=-n". A header that is malformed, in
// another unit, or names several satisfiable ranges is answered with the whole
// file (no multipart bodies); one with no satisfiable range is unsatisfiable.
RangeAnswer resolveRange(std::string_view header, std::uint64_t size);

}  // namespace corvella
