#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

// The note content format's own markup, as the editor writes it.
inline constexpr std::string_view kDividerMarkup = R"(<hr class="my-4 border-t-4 border-gray-600">)";
inline constexpr std::string_view kImageStyle = "max-width:100%;border-radius:8px;";
inline constexpr std::string_view kDefaultCheckColor = "#a855f7";

// Text with "&", "<", ">" and '"' written as references, and control
// characters other than tab and newline dropped.
std::string escapeMarkup(std::string_view text);

// A checkbox as the editor draws one, followed by its non-breaking space.
std::string checkboxMarkup(bool checked);

// Writes a note's content the way the editor stores it: lines of inline
// markup joined by newlines, and blocks (headings, lists, quotes, code,
// tables, dividers) that stand for whole lines. A line that follows a block
// starts with the newline the editor writes there; a block needs none.
//
// Inline elements may span line ends: the builder closes the ones open at
// the end of a line and opens them again where the next line has text, so
// every line's markup stays balanced.
class ContentBuilder {
 public:
  void text(std::string_view text);        // escaped here
  void inlineMarkup(std::string_view markup);  // already markup; counts as text
  void open(std::string openTag, std::string closeTag);
  void close();
  // Ends the current line, an empty one included.
  void endLine();
  // Ends the current line only when it holds something.
  void endLineIfStarted();
  bool lineStarted() const { return lineStarted_; }
  void block(std::string markup);
  // The content as stored: lines joined by newlines.
  std::string finish() { return join("\n", true); }
  // The inside of a heading, list item or cell: lines joined by line breaks,
  // none after a block (which ends its line already).
  std::string finishInline() { return join("<br>", false); }

 private:
  struct Item {
    std::string markup;
    bool isBlock;
  };
  void startText();
  std::string join(std::string_view separator, bool separateAfterBlock);

  std::vector<Item> items_;
  std::string line_;
  bool lineStarted_ = false;
  std::vector<std::pair<std::string, std::string>> openTags_;
};

}  // namespace corvella
