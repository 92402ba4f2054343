#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_text.h"

namespace corvella {
namespace {

// The hand-written string writer must make exactly the library's bytes, with
// and without the markup escapes, and leave anything that is not ASCII to it.
TEST(AsciiJsonString, WritesWhatTheLibraryWritesOrNothing) {
  std::vector<std::string> texts = {"", "plain text", "\"quoted\" \\ /",
                                    "<p class=\"x\">a &amp; b</p>"};
  for (int c = 0; c < 0x80; ++c) texts.push_back(std::string("a") + char(c) + "b");
  std::string everyByte;
  for (int c = 0; c < 0x80; ++c) everyByte += char(c);
  texts.push_back(everyByte);
  for (const std::string& text : texts) {
    for (bool markup : {false, true}) {
      std::string library = "before ", mine = "before ";
      appendJSON(library, nlohmann::json(text), markup);
      EXPECT_TRUE(appendAsciiJsonString(mine, text, markup));
      EXPECT_EQ(mine, library) << "markup " << markup << ": " << library;
    }
  }
  for (const std::string text : {"caf\xC3\xA9", "broken \xFF", "\x80", "ascii then \xE2\x82\xAC"}) {
    std::string out = "kept";
    EXPECT_FALSE(appendAsciiJsonString(out, text, true)) << text;
    EXPECT_EQ(out, "kept") << "nothing appended";
  }
}

}  // namespace
}  // namespace corvella
