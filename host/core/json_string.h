#pragma once

#include <string>
#include <string_view>

namespace corvella {

// Appends `text` as a JSON string, byte for byte as the JSON library writes it
// (quotes, backslashes and control characters escaped, UTF-8 as it is), in one
// quick pass: rows and answers of tens of megabytes go through here. Text that
// is not UTF-8 goes through the library, which replaces what is broken.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace corvella
