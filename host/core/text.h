#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvella {

// The length of the Unicode white-space character that starts at byte `i` of
// UTF-8 text (the ASCII ones, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000), or 0 when none does.
std::size_t unicodeSpaceLength(std::string_view text, std::size_t i);

// True when the text is empty or all Unicode white space.
bool isBlank(std::string_view text);

// The length of the well-formed UTF-8 character at byte `i` (shortest form, no
// surrogates, at most U+10FFFF; 1 for ASCII), or 0 when none starts there.
std::size_t utf8CharacterLength(std::string_view text, std::size_t i);

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string text);

// What protocol fields and stored text trim: blanks and tabs (HTTP's optional
// white space), or every ASCII white-space character.
inline constexpr std::string_view kBlanksAndTabs = " \t";
inline constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";

// The text without any of `characters` at either end.
std::string_view trimAscii(std::string_view text, std::string_view characters = kAsciiSpace);

// The text with A-Z lowered; every other byte (UTF-8 included) stays.
std::string lowerAscii(std::string_view text);

// True when the texts are equal once A-Z are lowered (header names, host names, schemes).
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace corvella
