/*
 * Runs notePreview over a table of markup and expected text, one pair per case, with no fixture or
 * database. Between them the cases settle which angle brackets count as markup and which stay as
 * text, how white space collapses, and where long text is cut.
 */
#include "dbapi/preview.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

TEST(NotePreview, ReadsMarkupAsOneLineOfText) {
  // With a limit of 200, these 196 characters leave room for four more. The ampersand reference
  // needs five and would end at 201, so it is dropped whole and 196 characters remain.
  const std::string x196(196, 'x');
  struct Case {
    const char* name;
    std::string markup;
    std::string expected;
  };
  const Case cases[] = {
      {"block ends and breaks as spaces",
       R"(<p>one</p><div>two<br>three</div><span style="color: red">four</span>)", "one two three four"},
      {"white space runs, Unicode ones too", "<h1>Title</h1>\n\n  <p>a \t b\xC2\xA0\xC2\xA0" "c</p>  ", "Title a b c"},
      {"tag names match whole and in any case", "<pre>x</pre><P>y</P><BR/>z<hr class=\"a\">w", "xy z w"},
      {"entities stay for the UI to decode", "Tom &amp; Jerry &lt;3", "Tom &amp; Jerry &lt;3"},
      {"a lone less-than sign is text", "a < b", "a < b"},
      {"a tag cut off by the read shows nothing", "text <img src=\"data:image/png;base64,AAAA", "text"},
      {"long text is cut at 200 characters", std::string(300, 'y'), std::string(200, 'y')},
      {"characters, not bytes", [] {
         // Each character here takes two bytes, so the input is 250 characters in 500 bytes. The
         // expected text is 200 characters in 400 bytes; a cut at 200 bytes would keep only 100
         // characters.
         std::string s;
         for (int i = 0; i < 250; ++i) s += "\xC3\xA9";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += "\xC3\xA9";
         return s;
       }()},
      {"no reference is cut in half", x196 + "&amp;tail", x196},
      {"nor left with a trailing space", std::string(195, 'x') + " &#x2014;", std::string(195, 'x')},
      {"an autolink shows its address", "More information: <https://tldr.sh/a?b=1&amp;c>.",
       "More information: https://tldr.sh/a?b=1&amp;c."},
      {"a mail autolink shows its address", "Write <ann@example.org>", "Write ann@example.org"},
      {"angle brackets around no element are text", "Press <q> or <Ctrl>+<Enter>, <3", "Press <q> or <Ctrl>+<Enter>, <3"},
      {"a web page's element the text closes is markup", "<kbd>Ctrl</kbd> <q>", "Ctrl <q>"},
      {"a comment is text", "a <!-- c --> b", "a <!-- c --> b"},
      {"a cut-off element is still cut", "<b>x</b> <span style=\"color:", "x"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(notePreview(c.markup), c.expected) << c.name;
}

}  // namespace
}  // namespace corvella
