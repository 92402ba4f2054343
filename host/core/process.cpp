#include "core/process.h"

#include <filesystem>

namespace corvella {

Result<std::string> executablePath() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return Error{"executable path: " + ec.message()};
  return path.string();
}

std::string quoteExecArgument(const std::string& path) {
  // Inside the quotes " ` $ and \ take a backslash, and the key's value then
  // doubles every backslash once more; a literal percent is written twice.
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$') out += "\\\\";
    if (c == '\\') out += "\\\\\\";
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

}  // namespace corvella
