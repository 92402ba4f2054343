/*
 * Holds appendJsonString to the output of nlohmann::json, first on chosen strings and then on
 * random ones. quick() runs the writer and byLibrary() gives the reference, so no expected escape
 * is spelled out by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "core/json_string.h"

namespace corvella {
namespace {

// The replace handler writes U+FFFD for invalid UTF-8; the default strict handler would throw on
// the broken texts.
std::string byLibrary(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string quick(const std::string& text) {
  std::string out = "x";  // appends: what is there stays
  appendJsonString(out, text);
  return out.substr(1);
}

TEST(AppendJsonString, WritesWhatTheJsonLibraryWrites) {
  std::string everyAscii;
  for (int c = 0; c < 0x80; ++c) everyAscii += static_cast<char>(c);
  const std::string cases[] = {
      "",
      "plain",
      everyAscii,
      "quote \" backslash \\ slash / del \x7f",
      "caf\xc3\xa9 \xe2\x98\xba \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf",
      "bad \xff end",
      "cut \xe2\x98",
      "overlong \xc0\xaf and \xe0\x80\xaf",
      "surrogate \xed\xa0\x80",
      "past U+10FFFF \xf4\x90\x80\x80",
      "lone continuation \x80\xbf",
      "\xc3",
  };
  for (const std::string& text : cases) EXPECT_EQ(quick(text), byLibrary(text)) << text;
}

TEST(AppendJsonString, AgreesWithTheLibraryOnRandomBytes) {
  // The fixed seed repeats the same texts on every run with the same standard library.
  std::mt19937 random(7);
  // Mostly text, with quotes, controls and bytes beyond ASCII mixed in.
  const std::string pieces[] = {"a", "Z", " ", "\"", "\\", "\n", "\x01", "\x7f", "\xc3\xa9", "\xe2\x82\xac",
                                "\xf0\x9f\x98\x80", "\x80", "\xc3", "\xe2\x82", "\xed\xa0\x80", "\xff"};
  // A length of 0 gives the empty string, so it can turn up here too.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), length(0, 40);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
    // ASSERT stops at the first mismatch instead of printing thousands.
    ASSERT_EQ(quick(text), byLibrary(text)) << text;
  }
}

}  // namespace
}  // namespace corvella
