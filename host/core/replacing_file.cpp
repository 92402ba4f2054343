/*
 * Collects output in a temporary file next to the target, and a rename swaps it in at the end. An
 * open fd_ means more can be written, and a non-empty temp_ means there is a file to remove. After
 * a failed write or finish, or a successful finish, further calls answer that the file is closed.
 */
#include "core/replacing_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvella {
namespace fs = std::filesystem;

Result<ReplacingFile> ReplacingFile::create(const fs::path& file, fs::perms mode) {
  // mkstemp fills in the X's in place; staying in the target's directory keeps both names on one
  // filesystem, as rename needs.
  std::string temp = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Error{"open " + file.string() + ": " + std::strerror(errno)};
  ReplacingFile made(file, std::move(temp), fd);
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return made.fail("chmod");
  return made;
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : file_(std::move(other.file_)), temp_(std::move(other.temp_)), fd_(other.fd_) {
  // Otherwise the moved-from object's destructor would close the descriptor and delete the file
  // its successor is writing.
  other.fd_ = -1;
  other.temp_.clear();
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

Error ReplacingFile::fail(const char* what) {
  // The message is built first because close and unlink can change errno.
  Error e{std::string(what) + " " + file_.string() + ": " + std::strerror(errno)};
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  return e;
}

Result<void> ReplacingFile::write(std::string_view bytes) {
  if (fd_ < 0) return Error{"write " + file_.string() + ": the file is closed"};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    done += static_cast<std::size_t>(n);
  }
  return {};
}

Result<void> ReplacingFile::finish() {
  if (fd_ < 0) return Error{"close " + file_.string() + ": the file is closed"};
  const int fd = fd_;
  // Cleared before closing, so that fail() cannot close the same descriptor number a second time.
  fd_ = -1;
  if (::close(fd) != 0) return fail("close");
  if (::rename(temp_.c_str(), file_.c_str()) != 0) return fail("rename");
  temp_.clear();
  return {};
}

}  // namespace corvella
