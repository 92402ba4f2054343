/*
 * Checks the text helpers where ASCII and UTF-8 meet. The blank test knows Unicode white space,
 * while trimming and case folding work on ASCII and leave other bytes as they are.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

TEST(Text, BlankMeansOnlyUnicodeWhiteSpace) {
  struct Case {
    std::string text;
    bool blank;
  };
  const Case cases[] = {
      {"", true},
      {" \t\r\n\v\f", true},
      {"\xC2\xA0\xE3\x80\x80 \xE2\x80\x8A", true},  // no-break, ideographic, hair space
      {"\xE2\x80\x8B", false},                      // zero-width space is not white space
      {" x ", false},
      {"\xC2", false},  // a cut-off character
  };
  for (const auto& c : cases) EXPECT_EQ(isBlank(c.text), c.blank) << c.text;
}

TEST(Text, TrimsOnlyTheGivenAsciiCharacters) {
  struct Case {
    std::string text;
    // The caller picks the set to strip. With blanks and tabs alone, "\n x \n" stays whole,
    // because the newline at either end stops the trimming before it reaches the inner blanks.
    std::string_view characters;
    std::string trimmed;
  };
  const Case cases[] = {
      {"  a b \n", kAsciiSpace, "a b"},
      {" \r\n\v\f", kAsciiSpace, ""},
      {"", kAsciiSpace, ""},
      {"\t bytes=0-1 \t", kBlanksAndTabs, "bytes=0-1"},
      {"\n x \n", kBlanksAndTabs, "\n x \n"},
      {"\xC2\xA0x\xC2\xA0", kAsciiSpace, "\xC2\xA0x\xC2\xA0"},  // Unicode spaces stay
      {"\r\nline one\n\nline two\n", " \t\r\n", "line one\n\nline two"},
  };
  for (const auto& c : cases) EXPECT_EQ(trimAscii(c.text, c.characters), c.trimmed) << c.text;
}

TEST(Text, CaseFoldsOnlyAsciiLetters) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  const Case cases[] = {
      {"Content-Length", "content-length", true},
      {"LOCALHOST", "localhost", true},
      {"", "", true},
      {"localhost", "localhos", false},
      {"@[\\]^", "`{|}~", false},       // the neighbours of A-Z are not letters
      {"\xC3\x84", "\xC3\xA4", false},  // Ä and ä: UTF-8 is compared as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    // Comparing and lowering must agree: two texts are equal without case exactly when their
    // lowered forms are the same bytes.
    EXPECT_EQ(lowerAscii(c.a) == lowerAscii(c.b), c.equal) << c.a << " / " << c.b;
  }
  // The two bytes of Ä pass through unchanged while the ASCII letters on both sides of them are
  // lowered.
  EXPECT_EQ(lowerAscii("HTTPS://Ex\xC3\x84MPLE"), "https://ex\xC3\x84mple");
}

}  // namespace
}  // namespace corvella
