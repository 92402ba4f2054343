/*
 * Drives ContentBuilder through short sequences of text, endLine, block, open and close, and
 * compares the finished string with the note format. Each sequence uses a fresh builder and ends
 * in one call of finish or finishInline, which differ in how they join lines.
 */
#include "import/content_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvella {
namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the suite.
struct Case {
  const char* name;
  std::function<void(ContentBuilder&)> build;
  const char* stored;
};

class ContentBuilderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ContentBuilderTest, WritesWhatTheEditorStores) {
  ContentBuilder out;
  GetParam().build(out);
  EXPECT_EQ(out.finish(), GetParam().stored);
}

// A line end is written only once something follows it, which is why leading and trailing ones
// vanish. TextEscaped also shows the control character \x01 being dropped.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ContentBuilderTest,
    ::testing::Values(
        Case{"LinesJoinedByNewlines", [](ContentBuilder& b) { b.text("a"); b.endLine(); b.text("b"); }, "a\nb"},
        Case{"EmptyLineKept", [](ContentBuilder& b) { b.text("a"); b.endLine(); b.endLine(); b.text("b"); }, "a\n\nb"},
        Case{"LineAfterBlockStartsWithNewline",
             [](ContentBuilder& b) { b.block("<h1>T</h1>"); b.text("x"); }, "<h1>T</h1>\nx"},
        Case{"BlockAfterLineNeedsNone", [](ContentBuilder& b) { b.text("a"); b.block("<h1>T</h1>"); }, "a<h1>T</h1>"},
        Case{"BlocksSideBySide", [](ContentBuilder& b) { b.block("<ul><li>x</li></ul>"); b.block("<hr>"); },
             "<ul><li>x</li></ul><hr>"},
        Case{"SpacingAtTheEndsDropped",
             [](ContentBuilder& b) { b.endLine(); b.text("a"); b.endLine(); b.endLine(); }, "a"},
        Case{"TextEscaped", [](ContentBuilder& b) { b.text("1 < 2 & \"q\"\x01"); }, "1 &lt; 2 &amp; &quot;q&quot;"},
        Case{"InlineSpanningALineEndBalancedOnBoth",
             [](ContentBuilder& b) {
               // The open pair is closed before the newline and opened again after it, so each
               // line is balanced by itself.
               b.open("<b>", "</b>");
               b.text("a");
               b.endLine();
               b.text("b");
               b.close();
               b.text("c");
             },
             "<b>a</b>\n<b>b</b>c"},
        Case{"EmptyInlineLeavesNoPair",
             [](ContentBuilder& b) {
               b.text("a");
               b.open("<i>", "</i>");
               b.close();
               b.text("b");
             },
             "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here a line end becomes a break, and text after a block gets no separator, where finish would
// put a newline.
TEST(ContentBuilderInline, JoinsLinesWithBreaksAndNoneAfterABlock) {
  ContentBuilder out;
  out.text("a");
  out.endLine();
  out.text("b");
  out.block("<ul><li>c</li></ul>");
  out.text("d");
  EXPECT_EQ(out.finishInline(), "a<br>b<ul><li>c</li></ul>d");
}

TEST(CheckboxMarkup, AsTheEditorWritesIt) {
  EXPECT_EQ(checkboxMarkup(false), R"(<input type="checkbox" class="cb-shape-default" style="color: #a855f7">&nbsp;)");
  EXPECT_EQ(checkboxMarkup(true),
            R"(<input checked="true" type="checkbox" class="cb-shape-default" style="color: #a855f7">&nbsp;)");
}

}  // namespace
}  // namespace corvella
