#pragma once

#include <string>
#include <vector>

namespace corvella {

// A source's tags as the notes' tag rules (core/tags.h) take them: trimmed,
// commas read as blanks, cut to 50 characters, each name once in any case
// (the first spelling kept). A name that comes out empty is left out and
// said in `losses`.
std::vector<std::string> importableTags(const std::vector<std::string>& tags, std::vector<std::string>& losses);

}  // namespace corvella
