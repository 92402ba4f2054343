/*
 * Converts small ENML documents with enmlToContent and compares the note content and the list of
 * losses. note wraps a body into a complete document, and convert supplies a media lookup with two
 * known files, so no export is needed. The table covers elements one by one; the tests after it
 * cover what is left out, external entities and damaged markup.
 */
#include "import/enml_content.h"

#include <gtest/gtest.h>

#include "import/content_builder.h"
#include "import/imported_note.h"

namespace corvella {
namespace {

// The body is put in as it stands, so cases can pass broken markup on purpose.
std::string note(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><!DOCTYPE en-note SYSTEM "http://xml.evernote.com/pub/enml2.dtd"><en-note>)" +
         body + "</en-note>";
}

struct Converted {
  std::string content;
  std::vector<std::string> losses;
};

Converted convert(const std::string& enml) {
  Converted out;
  // Stands in for an export's resources: "aaaa" is an image at index 0, "bbbb" another kind of
  // file at index 1. Any other hash is a file the export does not hold. The index comes back in
  // the content as attachmentMarker(0) or attachmentMarker(1).
  FindEnmlMedia find = [](std::string_view hash) -> std::optional<EnmlMedia> {
    if (hash == "aaaa") return EnmlMedia{0, true, "shot.png"};
    if (hash == "bbbb") return EnmlMedia{1, false, "paper.pdf"};
    return std::nullopt;
  };
  auto content = enmlToContent(enml, find, out.losses);
  // A conversion that gives no content at all must not look like an empty note, hence a text of
  // its own.
  out.content = content ? *content : "<nothing>";
  return out;
}

// Taken from checkboxMarkup, so the cases follow its markup; its exact wording is checked with the
// content builder.
const std::string kBox = checkboxMarkup(false);
const std::string kTicked = checkboxMarkup(true);
const std::string kBorder = "border: 1px solid color-mix(in srgb, currentColor 50%, transparent);";

struct Case {
  const char* name;
  std::string body;
  std::string content;
};

class EnmlTest : public ::testing::TestWithParam<Case> {};

// Compares the content only; a case that also causes a loss, such as the script address, does not
// check it here.
TEST_P(EnmlTest, BecomesTheNoteFormat) { EXPECT_EQ(convert(note(GetParam().body)).content, GetParam().content); }

// Some results depend on a rule that is easy to miss. An h5 becomes an h3, the deepest heading
// kept. A th becomes a td, and an empty cell gets &nbsp;. Of "color: red; position: fixed" only
// the colour stays, and url(x) is no colour, so its span goes and the y remains. An unknown entity
// is kept as text with its ampersand escaped.
INSTANTIATE_TEST_SUITE_P(
    Elements, EnmlTest,
    ::testing::Values(
        Case{"DivsAreLines", "<div>one</div><div>two</div>", "one\ntwo"},
        Case{"AnEmptyLine", "<div>a</div><div><br/></div><div>b</div>", "a\n\nb"},
        Case{"BreaksInsideALine", "<div>a<br/>b</div>", "a\nb"},
        Case{"SourceIndentationIsNotText", "<div>\n  <b>bold</b>\n  and <i>it</i>\n</div>", "<b>bold</b> and <i>it</i>"},
        Case{"InlineKinds", "<div><strong>b</strong><em>i</em><u>u</u><s>s</s><del>d</del></div>",
             "<b>b</b><i>i</i><u>u</u><strike>s</strike><strike>d</strike>"},
        Case{"BoldAcrossLines", "<b>a<br/>b</b>", "<b>a</b>\n<b>b</b>"},
        Case{"HeadingsDeeperThanThreeBecomeThree", "<h1>One</h1><h5>Five</h5><div>x</div>",
             "<h1>One</h1><h3>Five</h3>\nx"},
        Case{"Lists", "<ul><li>a</li><li><div>b</div><div>c</div></li></ul><ol><li>1</li></ol>",
             "<ul><li>a</li><li>b<br>c</li></ul><ol><li>1</li></ol>"},
        Case{"NestedList", "<ul><li>a<ul><li>b</li></ul></li></ul>", "<ul><li>a<ul><li>b</li></ul></li></ul>"},
        Case{"Checkboxes", R"(<div><en-todo/>milk</div><div><en-todo checked="true"/>bread</div>)",
             kBox + "milk\n" + kTicked + "bread"},
        Case{"Table", "<table><tr><th>h</th><td></td></tr></table>",
             "<table class=\"border-collapse my-4 w-full\" style=\"" + kBorder + "\"><tbody><tr><td class=\"p-2 min-w-[50px]\" style=\"" +
                 kBorder + "\">h</td><td class=\"p-2 min-w-[50px]\" style=\"" + kBorder + "\">&nbsp;</td></tr></tbody></table>"},
        Case{"WebLink", R"(<div><a href="https://example.com/?a=1&amp;b">site</a></div>)",
             R"(<a href="https://example.com/?a=1&amp;b">site</a>)"},
        Case{"ScriptAddressKeptAsText", R"x(<a href="javascript:alert(1)">x</a>)x", "x"},
        Case{"Colours", R"x(<span style="color:#ff0000;">red</span><font color="blue">b</font><span style="background-color: rgb(255, 250, 165);">hi</span>)x",
             R"x(<span style="color: #ff0000;">red</span><span style="color: blue;">b</span><span style="background-color: rgb(255, 250, 165);">hi</span>)x"},
        Case{"AStyleThatIsNoColourIsDropped", R"x(<span style="color: red; position: fixed">x</span><span style="color: url(x)">y</span>)x",
             R"(<span style="color: red;">x</span>y)"},
        Case{"Divider", "<div>a</div><hr/><div>b</div>", "a<hr class=\"my-4 border-t-4 border-gray-600\">\nb"},
        Case{"QuoteAndCode", "<blockquote><div>q1</div><div>q2</div></blockquote><pre>x &lt; y\n  z</pre>",
             "<blockquote>q1\nq2</blockquote><pre>x &lt; y\n  z</pre>"},
        Case{"EvernoteCodeBlock", R"(<div style="-en-codeblock:true;"><div>int a;</div><div>  a++;</div></div>)",
             "<pre>int a;\n  a++;</pre>"},
        Case{"HtmlEntities", "<div>a&nbsp;b &mdash; &copy; &amp; &unknown;</div>", "a\u00a0b \u2014 \u00a9 &amp; &amp;unknown;"},
        Case{"ImageFromTheExport", R"(<div>see</div><en-media type="image/png" hash="aaaa"/><div>after</div>)",
             "see\n<img src=\"" + attachmentMarker(0) + "\" style=\"max-width:100%;border-radius:8px;\">\nafter"},
        Case{"FileFromTheExport", R"(<div>doc: <en-media type="application/pdf" hash="bbbb"/></div>)",
             "doc: <a href=\"" + attachmentMarker(1) + "\">paper.pdf</a>"},
        Case{"ScriptsAndStylesLeaveNothing", "<div>a<script>alert(1)</script><style>p{}</style></div>", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnmlLosses, EachThingLeftOutIsSaidOnce) {
  // Two files are missing, ffff and eeee, but the list names that kind of loss once. The encrypted
  // section leaves a line in the content, the missing files leave nothing, and the link leaves its
  // text.
  const auto out = convert(note(R"(<div>top</div><en-crypt cipher="AES">c2VjcmV0</en-crypt><en-media type="image/png" hash="ffff"/>)"
                                R"(<en-media type="image/png" hash="eeee"/><a href="evernote:///view/1/s1/abc/abc/">other note</a>)"));
  EXPECT_EQ(out.content, "top\n[encrypted section not imported]\nother note");
  EXPECT_EQ(out.losses, (std::vector<std::string>{"an encrypted section", "an embedded file that the export does not hold",
                                                  "a link that is not a web address, kept as text"}));
}

TEST(EnmlSafety, AnEntityNamingAFileIsNeverRead) {
  const std::string enml = R"(<?xml version="1.0"?><!DOCTYPE en-note [<!ENTITY leak SYSTEM "file:///etc/passwd">]><en-note><div>x&leak;y</div></en-note>)";
  const auto out = convert(enml);
  // On Unix systems /etc/passwd has a line starting with "root:", so this text would show that the
  // entity had been replaced by the file.
  EXPECT_EQ(out.content.find("root:"), std::string::npos) << out.content;
  // "<nothing>" holds no x, so this also proves that the document was converted and not just
  // refused.
  EXPECT_NE(out.content.find('x'), std::string::npos);
}

TEST(EnmlSafety, DamagedMarkupKeepsTheTextItHas) {
  // The bold that was never closed ends with its div, so the stored content is balanced again.
  EXPECT_EQ(convert(note("<div>kept <b>bold</div>")).content, "kept <b>bold</b>");
  // Without an en-note element there is nothing to recover, and the conversion gives no content.
  EXPECT_EQ(convert("no markup at all <").content, "<nothing>");
}

}  // namespace
}  // namespace corvella
