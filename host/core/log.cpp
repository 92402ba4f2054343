/*
 * Formats a line to standard output or standard error, holding one process-wide lock until the
 * newline is written and the stream flushed.
 */
#include "core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace corvella {

void logLine(LogLevel level, const char* format, ...) {
  static std::mutex writing;
  std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
  std::lock_guard lock(writing);
  va_list args;
  va_start(args, format);
  std::vfprintf(stream, format, args);
  va_end(args);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace corvella
