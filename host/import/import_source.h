#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/result.h"
#include "import/imported_note.h"

namespace corvella {

// What a source reader is handed: where each note goes, and how the user
// follows and stops the import.
struct ImportSink {
  std::function<Result<void>(ImportedNote)> note;
  // Done and total in the source's own unit (bytes read, files read).
  std::function<void(std::size_t done, std::size_t total)> progress = {};
  std::function<bool()> cancelled = {};

  bool isCancelled() const { return cancelled && cancelled(); }
  void report(std::size_t done, std::size_t total) const {
    if (progress) progress(done, total);
  }
};

inline const Error kImportCancelled{"import cancelled"};

}  // namespace corvella
