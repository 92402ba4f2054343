#include "core/tags.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

using Names = std::vector<std::string>;

// What the window and the host's own readers make of a stored value.
TEST(ReadTags, AnythingButAnArrayOfTextsIsNoTags) {
  struct Case {
    const char* stored;
    Names names;
  };
  const Case cases[] = {
      {R"(["Work","home"])", {"Work", "home"}},
      {"[]", {}},
      {"", {}},
      {"null", {}},
      {R"("Work")", {}},
      {R"({"0": "Work"})", {}},
      {R"(["Work", 1])", {}},
      {R"(["Work", null])", {}},
      {R"([["Work"]])", {}},
      {"[\"Work\"", {}},
      {"[\"\xff\"]", {}},  // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(readTags(c.stored), c.names) << c.stored;
  // Nested far too deep to copy safely: refused before it is parsed.
  EXPECT_EQ(readTags(std::string(100000, '[') + std::string(100000, ']')), Names{});
}

TEST(FoldTagName, LetterCaseIsFoldedBeyondAsciiAndNothingElseChanges) {
  struct Case {
    const char* name;
    const char* folded;
  };
  const Case cases[] = {
      {"Work", "work"},
      {"\xc3\x89T\xc3\x89", "\xc3\xa9t\xc3\xa9"},                                // ÉTÉ
      {"\xce\xa3\xce\x9f\xce\xa6", "\xcf\x83\xce\xbf\xcf\x86"},                  // ΣΟΦ
      {"\xd0\x9c\xd0\xbe\xd1\x80\xd0\xb5", "\xd0\xbc\xd0\xbe\xd1\x80\xd0\xb5"},  // Море
      {"C++ #1", "c++ #1"},
      {"\xf0\x9f\x93\x8c Pin", "\xf0\x9f\x93\x8c pin"},
      {"A\xff"
       "B",
       "a\xff"
       "b"},  // a stray byte stays
  };
  for (const Case& c : cases) EXPECT_EQ(foldTagName(c.name), c.folded) << c.name;
}

}  // namespace
}  // namespace corvella
