#pragma once

#include <cstddef>
#include <filesystem>

#include "core/result.h"

namespace corvella::bench {

// Writes `pages` Markdown pages of made-up command references under `dir`,
// in the layout Corpus::load reads: a title, a description, examples with
// their commands. Words are drawn from a fixed vocabulary with a skewed
// (Zipf) frequency, as in real text, from a fixed seed: the same pages on
// every machine. For a plain clone, where no real corpus is at hand.
Result<void> makeCorpus(const std::filesystem::path& dir, std::size_t pages = 3000);

}  // namespace corvella::bench
