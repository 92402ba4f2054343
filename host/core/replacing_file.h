#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace corvella {

// A file written in pieces beside its target and renamed over it once
// finished, so that a write that fails (or is abandoned) leaves any earlier
// file as it was.
class ReplacingFile {
 public:
  static Result<ReplacingFile> create(const std::filesystem::path& file,
                                      std::filesystem::perms mode);
  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ReplacingFile(const ReplacingFile&) = delete;
  ~ReplacingFile();  // unfinished: the partial file is removed

  Result<void> write(std::string_view bytes);
  // Closes the file and puts it in the target's place.
  Result<void> finish();

 private:
  ReplacingFile(std::filesystem::path file, std::string temp, int fd)
      : file_(std::move(file)), temp_(std::move(temp)), fd_(fd) {}
  Error fail(const char* what);

  std::filesystem::path file_;
  std::string temp_;
  int fd_ = -1;
};

}  // namespace corvella
