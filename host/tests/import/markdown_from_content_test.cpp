/*
 * Checks the Markdown export against the vault import as a round trip. Each entry of kCases goes
 * through markdownFromContent, the result is compared with the expected Markdown, and readBack
 * then writes that text to a file and lets readVault turn it into content again. The content has
 * to come back unchanged unless the case says otherwise. A last test calls escapeMarkdown directly
 * for its line-start flag.
 */
#include "import/markdown_from_content.h"

#include <gtest/gtest.h>

#include "core/data_dir.h"
#include "import/content_builder.h"
#include "import/vault_reader.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::string content;   // as the note stores it
  std::string markdown;  // as the export writes it
  // Empty means "the same as content", so a case cannot state here that the reader should return
  // empty content.
  std::string back = {}; // what the vault reader makes of it, when not the content itself
};

// The content the vault reader makes of one Markdown file.
std::string readBack(const fs::path& dir, const std::string& markdown) {
  EXPECT_TRUE(writeFile(dir / "note.md", markdown, fs::perms(0644)).ok());
  std::string content;
  // The callback keeps the content of the last note it is given, so the folder must hold a single
  // Markdown file. If the reader delivers no note, the result is an empty string and the
  // comparison in the test fails.
  auto read = readVault(dir, {[&](ImportedNote note) -> Result<void> {
                          content = note.content;
                          return {};
                        }});
  EXPECT_TRUE(read.ok()) << read.error().message;
  return content;
}

// This is the exact markup the reader writes for a table, so the case using it needs no separate
// back value. The blank cell is stored as &nbsp; and exported as an empty one, the "|" inside a
// cell is escaped, and the first row becomes Markdown's header row yet returns as ordinary cells.
// It must stay above kCases, which copies it during static initialisation.
const std::string kTable = R"(<table class="border-collapse my-4 w-full" style="border: 1px solid color-mix(in srgb, currentColor 50%, transparent);"><tbody>)"
                           R"(<tr><td class="p-2 min-w-[50px]" style="border: 1px solid color-mix(in srgb, currentColor 50%, transparent);">a</td>)"
                           R"(<td class="p-2 min-w-[50px]" style="border: 1px solid color-mix(in srgb, currentColor 50%, transparent);">b | c</td></tr>)"
                           R"(<tr><td class="p-2 min-w-[50px]" style="border: 1px solid color-mix(in srgb, currentColor 50%, transparent);">1</td>)"
                           R"(<td class="p-2 min-w-[50px]" style="border: 1px solid color-mix(in srgb, currentColor 50%, transparent);">&nbsp;</td></tr>)"
                           R"(</tbody></table>)";

// Each name serves as a test name and a folder name, so it must be unique and made of letters and
// digits. Characters that Markdown would read as syntax are escaped where they would take effect:
// "1. not a list" gets a backslash at the line start, while the "1" in "x = 1" inside a code block
// stays bare. Where Markdown has no form, HTML is written instead. A code fence or span grows
// longer than the backticks it holds, and an empty comment keeps two neighbouring lists from
// merging.
const Case kCases[] = {
    {"Text", "hello", "hello"},
    {"LinesAsHardBreaks", "a\nb", "a\\\nb"},
    {"EmptyLineAsBreak", "a\n\nb", "a\n\n<br>\n\nb"},
    {"HashAtLineStart", "# not a heading", "\\# not a heading"},
    {"HashBeforeAWordIsNoTag", "a #tag", "a \\#tag"},
    {"DashAtLineStart", "- not a list", "\\- not a list"},
    {"PlusAtLineStart", "+ not a list", "\\+ not a list"},
    {"NumberAndDotAtLineStart", "1. not a list", "1\\. not a list"},
    {"NumberAndParenthesisAtLineStart", "12) not a list", "12\\) not a list"},
    {"QuoteAtLineStart", "&gt; not a quote", "\\> not a quote"},
    {"SetextUnderline", "a\n===", "a\\\n\\==="},
    {"Star", "* x *y*", "\\* x \\*y\\*"},
    {"Underscore", "_x_ snake_case", "\\_x\\_ snake\\_case"},
    {"Backticks", "`x`", "\\`x\\`"},
    {"Brackets", "[x](y) [[z]] ![[p.png]]", "\\[x\\](y) \\[\\[z\\]\\] !\\[\\[p.png\\]\\]"},
    {"Tilde", "~~x~~", "\\~\\~x\\~\\~"},
    {"Pipe", "a | b", "a \\| b"},
    {"AngleBracket", "&lt;b&gt;x", "\\<b>x"},
    {"Backslash", "a\\b \\*", "a\\\\b \\\\\\*"},
    {"CharacterReference", "&amp;copy; &amp; AT&amp;T", "\\&copy; & AT\\&T"},
    {"BareAddressesStayText", "see https://example.com/a, www.example.com or me@example.com; not at 10:30 or @home",
     "see https\\://example.com/a, www\\.example.com or me\\@example.com; not at 10:30 or @home"},
    {"Inline", "<b>bold</b> <i>it</i> <strike>gone</strike> <u>under</u> <code>x | `y`</code>",
     "**bold** *it* ~~gone~~ <u>under</u> `` x | `y` ``"},
    {"BlanksMovedOutOfEmphasis", "<b>bold </b>x", "**bold** x", "<b>bold</b> x"},
    {"EmphasisAroundPunctuationAsHtml", "<b>(x)</b>y <i>&quot;q&quot;</i>", "<b>(x)</b>y <i>\"q\"</i>"},
    {"Colour", R"(<span style="color: #ff0000;">red</span>)", R"(<span style="color: &#35;ff0000;">red</span>)"},
    {"FontColourAsSpan", R"(<font color="blue">b</font>)", R"(<span style="color: blue;">b</span>)",
     R"(<span style="color: blue;">b</span>)"},
    // Markdown has no centring, and the reader keeps none: the lines stay.
    {"Centred", "<center>a\nb</center>\nc", "a\\\nb\n\nc", "a\nb\nc"},
    {"SuperscriptKeptAsHtmlTheReaderDrops", "x<sup>2</sup>", "x<sup>2</sup>", "x2"},
    {"WebLink", R"(<a href="https://example.com/?q=1&amp;r=2">site</a>)", "[site](https://example.com/?q=1&r=2)"},
    {"LinkNotKeptWithoutATarget", R"~(<a href="javascript:alert(1)">x</a>)~", "x", "x"},
    {"Headings", "<h1>One</h1><h2>Two #2</h2><h3>- three</h3>\nbody", "# One\n\n## Two \\#2\n\n### \\- three\n\nbody"},
    {"Checkboxes", checkboxMarkup(false) + "call\n" + checkboxMarkup(true) + "<b>write</b>",
     "- [ ] call\n- [x] **write**"},
    {"CheckboxInsideALine", "see " + checkboxMarkup(true) + "done", "see <input type=\"checkbox\" checked>done"},
    {"Lists", "<ul><li>a</li><li>b<ul><li>c</li></ul></li></ul><ol><li>one</li><li>2. two</li></ol>",
     "- a\n- b\n  - c\n\n<!-- -->\n\n1. one\n2. 2\\. two"},
    {"ListItemLines", "<ul><li>a<br>b</li></ul>", "- a\\\n  b"},
    {"AListAfterTasksStaysApart", checkboxMarkup(false) + "t<ul><li>x</li></ul>", "- [ ] t\n\n<!-- -->\n\n- x"},
    {"Quote", "<blockquote>q1\nq2</blockquote>\nafter", "> q1\\\n> q2\n\nafter"},
    // The reader keeps the line end a fenced block always ends with.
    {"Code", "<pre>x = 1\n```</pre>", "````\nx = 1\n```\n````", "<pre>x = 1\n```\n</pre>"},
    {"Divider", "a" + std::string(kDividerMarkup) + "\nb", "a\n\n---\n\nb"},
    {"Table", kTable, "| a | b \\| c |\n| --- | --- |\n| 1 |  |"},
    {"PipeInCodeInATable",
     "<table><tbody><tr><td><code>a|b</code></td></tr></tbody></table>",
     "| <code>a\\|b</code> |\n| --- |",
     "<table class=\"border-collapse my-4 w-full\" style=\"border: 1px solid color-mix(in srgb, currentColor 50%, transparent);\"><tbody><tr>"
     "<td class=\"p-2 min-w-[50px]\" style=\"border: 1px solid color-mix(in srgb, currentColor 50%, transparent);\"><code>a|b</code></td></tr></tbody></table>"},
    {"EmptyHeadingAndCheckbox", "<h1></h1>\n" + checkboxMarkup(false), "#\n\n- [ ] "},
    {"WebImage", R"(<img src="https://example.com/p.png" alt="p">)", "![p](https://example.com/p.png)", "p"},
};

// The temporary configuration folder belongs to the fixture, so each case gets its own.
class VaultMarkdownTest : public ::testing::TestWithParam<Case> {
 protected:
  testing::TempConfig config;
};

TEST_P(VaultMarkdownTest, WritesMarkdownTheVaultReaderReadsBack) {
  const Case& c = GetParam();
  const std::string markdown = markdownFromContent(c.content);
  EXPECT_EQ(markdown, c.markdown);
  // A folder of its own gives the reader just this one note.
  const fs::path dir = config.root() / c.name;
  ASSERT_TRUE(makeDirs(dir).ok());
  // Even where back differs, the exported Markdown above must match exactly, so a failure here
  // alone points to the reading side or to the expected value.
  EXPECT_EQ(readBack(dir, markdown), c.back.empty() ? c.content : c.back);
}

INSTANTIATE_TEST_SUITE_P(Shapes, VaultMarkdownTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the flag on, just the marker that opens the line is escaped: in "- 1. > x" the "1." and ">"
// after the dash stay as they are. Blanks before a marker are dropped, so "   2. x" becomes "2\.
// x".
TEST(VaultMarkdownEscape, LineStartOnlyWhenAsked) {
  EXPECT_EQ(escapeMarkdown("- 1. > x", false), "- 1. > x");
  EXPECT_EQ(escapeMarkdown("- 1. > x", true), "\\- 1. > x");
  EXPECT_EQ(escapeMarkdown("   2. x", true), "2\\. x");
}

}  // namespace
}  // namespace corvella
