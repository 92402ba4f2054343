#pragma once

namespace corvella {

// How much a line matters. Info lines go to standard output: they include the
// lines tests and scripts read (the clipper's address). Warnings and errors go
// to standard error.
enum class LogLevel { Info, Warning, Error };

// Writes one printf-style line (the newline is added) and flushes it at once,
// so a reader on a pipe sees it now. Lines from different threads never mix.
[[gnu::format(printf, 2, 3)]] void logLine(LogLevel level, const char* format, ...);

}  // namespace corvella
