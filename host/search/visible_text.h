#pragma once

#include <string>
#include <string_view>

namespace corvella {

// What the notes list searches in a stored title or content: the text a reader
// sees, lowered, worked out exactly as the page works it out for the list.
struct VisibleText {
  // UTF-8; A-Z lowered, and the two characters whose lower case is ASCII
  // (U+0130, U+212A) lowered as the page lowers them. Other characters stay
  // as stored, so a word of ASCII letters is found here exactly when the page
  // finds it.
  std::string text;
  // False when the page reads the markup in a way this does not follow: a
  // named character reference other than the six common ones, which the page
  // hands to the browser's parser for the whole text.
  bool exact = true;
  // Whether any character beyond ASCII is left; a word that has one is
  // decided here only for a text that has none.
  bool beyondAscii = false;
};

// Fills `out` (its buffer reused from call to call) with the visible text of
// `markup`: block ends and line breaks as spaces, every other tag removed,
// character references decoded.
void visibleText(std::string_view markup, VisibleText& out);

}  // namespace corvella
