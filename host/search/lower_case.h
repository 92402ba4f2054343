#pragma once

namespace corvella {

// One character's lower case as the page's String.prototype.toLowerCase
// makes it, for the characters where every web view agrees (known); a
// character with a lower case one web view may not know, or one that depends
// on its neighbours (capital sigma), is not known. U+0130 and U+212A, whose
// lower case is not one character beyond ASCII, are the caller's.
struct LowerCase {
  char32_t lower;
  bool known;
};

LowerCase lowerCaseOf(char32_t c);

}  // namespace corvella
