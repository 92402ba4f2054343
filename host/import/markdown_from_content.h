#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvella {

// Where the links of an exported note lead, as paths relative to the note's
// own folder ("../Work/Plan.md", "attachments/x.png"); each answers nothing
// when the target is not part of the export, and the link keeps only its text.
struct MarkdownLinks {
  std::function<std::optional<std::string>(std::string_view noteId)> note = {};
  std::function<std::optional<std::string>(std::string_view attachmentName)> attachment = {};
};

// Writes a note's content (the note format) as Markdown that the vault
// reader turns back into the same content: note lines as lines of a
// paragraph (an empty line as "<br>"), checkbox lines as a task list,
// headings, lists, quotes, fenced code, GFM tables, dividers, bold, italic,
// strike, code, links and images. Underline, text colours, sub- and
// superscript stay HTML, as Markdown has none; so does emphasis that starts
// or ends with punctuation, which Markdown would not read as emphasis.
//
// What does not come back the same: a checkbox's colour and shape, centring,
// sub- and superscript, a code block (which gains the line end a fence
// always ends with), and text after an image on its line (which the reader
// puts on a line of its own).
std::string markdownFromContent(std::string_view content, const MarkdownLinks& links = {});

// Text with every character Markdown would read as markup escaped by a
// backslash. `lineStart` also escapes what only counts at the start of a
// line ("- ", "1. ", "> ", "=").
std::string escapeMarkdown(std::string_view text, bool lineStart);

}  // namespace corvella
