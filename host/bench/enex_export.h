#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "bench/corpus.h"
#include "core/result.h"

namespace corvella::bench {

// What an export the benchmarks write holds.
struct EnexExportSize {
  std::size_t notes = 0;
  std::size_t images = 0;
  std::uintmax_t bytes = 0;
};

// Writes an Evernote export of corpus notes as its application writes one:
// ENML of 1-5 KB each (headings, paragraphs, bold, code, a list), created
// and updated times, up to two tags, and on every fifth note a picture of
// 4-64 KB as a base64 resource named by its MD5. It stops after `notes`
// notes, or once the file holds `bytes` (whichever is given; 0 for the other).
// The same seed writes the same file. It is written as it goes, so a large
// one does not pass through memory.
Result<EnexExportSize> writeEnexExport(const std::filesystem::path& file, const Corpus& text, std::size_t notes,
                                       std::uintmax_t bytes, unsigned seed);

}  // namespace corvella::bench
