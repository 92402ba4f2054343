#pragma once

#include <string>
#include <string_view>

namespace corvella {

// What the notes list searches in a stored title or content: the text a reader
// sees, lowered, worked out exactly as the page works it out for the list.
struct VisibleText {
  // UTF-8 in lower case as the page makes it (search/lower_case.h); a
  // character whose lower case is not known here stays as stored, so a word
  // of ASCII letters is always found here exactly when the page finds it.
  std::string text;
  // False when the page reads the markup in a way this does not follow: a
  // named character reference other than the six common ones, which the page
  // hands to the browser's parser for the whole text.
  bool exact = true;
  // False when some character's lower case is not known here, or the text
  // is not UTF-8 (the page reads U+FFFD there): a word beyond ASCII that is
  // not found may then be the page's to find.
  bool lowerKnown = true;
};

// Fills `out` (its buffer reused from call to call) with the visible text of
// `markup`: block ends and line breaks as spaces, every other tag removed,
// character references decoded.
void visibleText(std::string_view markup, VisibleText& out);

// Plain text (a tag's name) lowered as the page lowers it, with no markup read.
void lowerAsPage(std::string_view text, VisibleText& out);

}  // namespace corvella
