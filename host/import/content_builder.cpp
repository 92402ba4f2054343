/*
 * Builds note content one line at a time. Text and inline markup gather in a current line; ending
 * that line moves it into a list of items, where blocks stand too, and join() strings the items
 * together. Open elements wait on a stack: their closing tags are written at a line's end and
 * their opening tags again with the next line's first text. join() empties the list, so a second
 * call does not repeat the content.
 */
#include "import/content_builder.h"

namespace corvella {

std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t':
      case '\n': out += c; break;
      default:
        // The cast lets bytes of 0x80 and up through; as signed chars they would compare below
        // 0x20 and UTF-8 letters would be lost.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
    }
  }
  return out;
}

std::string checkboxMarkup(bool checked) {
  std::string out = "<input ";
  if (checked) out += R"(checked="true" )";
  out += R"(type="checkbox" class="cb-shape-default" style="color: )";
  out += kDefaultCheckColor;
  out += R"(">&nbsp;)";
  return out;
}

void ContentBuilder::startText() {
  if (!line_.empty()) return;
  lineStarted_ = true;
  for (const auto& [openTag, closeTag] : openTags_) line_ += openTag;
}

void ContentBuilder::text(std::string_view text) {
  std::string escaped = escapeMarkup(text);
  if (escaped.empty()) return;
  startText();
  line_ += escaped;
}

void ContentBuilder::inlineMarkup(std::string_view markup) {
  if (markup.empty()) return;
  startText();
  line_ += markup;
}

void ContentBuilder::open(std::string openTag, std::string closeTag) {
  // On an empty line the tag is only remembered, and startText() writes it once there is text.
  if (!line_.empty()) line_ += openTag;
  openTags_.emplace_back(std::move(openTag), std::move(closeTag));
}

void ContentBuilder::close() {
  if (openTags_.empty()) return;
  // An element with nothing in it on this line leaves no empty pair behind.
  const auto& [openTag, closeTag] = openTags_.back();
  // Closing "<b>" on the line "a<b>" gives back "a".
  if (line_.size() >= openTag.size() && line_.compare(line_.size() - openTag.size(), openTag.size(), openTag) == 0)
    line_.resize(line_.size() - openTag.size());
  else if (!line_.empty())
    line_ += closeTag;
  openTags_.pop_back();
}

void ContentBuilder::endLine() {
  // A blank before the line end shows as nothing.
  while (!line_.empty() && line_.back() == ' ') line_.pop_back();
  if (!line_.empty())
    for (auto it = openTags_.rbegin(); it != openTags_.rend(); ++it) line_ += it->second;
  items_.push_back({std::move(line_), false});
  line_.clear();
  lineStarted_ = false;
}

void ContentBuilder::endLineIfStarted() {
  if (lineStarted_ || !line_.empty()) endLine();
}

void ContentBuilder::block(std::string markup) {
  endLineIfStarted();
  items_.push_back({std::move(markup), true});
}

std::string ContentBuilder::join(std::string_view separator, bool separateAfterBlock) {
  endLineIfStarted();
  // Empty lines at either end are the source's spacing, not the note's text.
  while (!items_.empty() && !items_.back().isBlock && items_.back().markup.empty()) items_.pop_back();
  std::size_t first = 0;
  while (first < items_.size() && !items_[first].isBlock && items_[first].markup.empty()) ++first;
  items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(first));
  std::string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // After a block, the line "a" gets a separator from finish() but none from finishInline(); a
    // block itself gets none from either.
    if (!items_[i].isBlock && i > 0 && (separateAfterBlock || !items_[i - 1].isBlock)) out += separator;
    out += items_[i].markup;
  }
  items_.clear();
  return out;
}

}  // namespace corvella
