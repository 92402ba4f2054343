#include "core/json_depth.h"

#include <gtest/gtest.h>

#include <string>

namespace corvella {
namespace {

TEST(JsonDepth, CountsArraysAndObjectsButNothingInsideStrings) {
  struct Case {
    std::string text;
    std::size_t limit;
    bool deeper;
  };
  const Case cases[] = {
      {"[[1]]", 2, false},
      {"[[[1]]]", 2, true},
      {R"({"a":{"b":[]}})", 3, false},
      {R"({"a":{"b":[{}]}})", 3, true},
      // Siblings do not add up: depth is how far in, not how many.
      {"[[],[],[],[]]", 2, false},
      {R"(["[[[[", "{{{{"])", 1, false},
      // An escaped quote does not end the string.
      {R"(["\"[[[["])", 1, false},
      {R"(["\\", [[]]])", 2, true},
      // Malformed text is the parser's to refuse; closers never count below zero.
      {"]]]][[", 2, false},
      {"", 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(nestsDeeperThan(c.text, c.limit), c.deeper) << c.text;
}

}  // namespace
}  // namespace corvella
