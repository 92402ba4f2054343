#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvella {

// How much of a note's stored markup its preview is read from, in characters.
inline constexpr std::size_t kPreviewMarkup = 4000;
// How many characters of text a preview keeps.
inline constexpr std::size_t kPreviewLength = 200;

// One line of what a reader sees of note markup: tags removed (block ends and
// line breaks as spaces), white space runs as one space, at most
// kPreviewLength characters. Character references stay as stored, so the UI
// decodes them exactly as it decodes a whole note; none is cut in half.
std::string notePreview(std::string_view markup);

}  // namespace corvella
