/*
 * Works on the entries of one open directory. Calls go through the descriptor fd_, so a handle
 * stays with its directory even when the path is renamed, and path_ supplies the text for
 * messages. Names are single components, tested by isPlainName before use. Reading looks at an
 * entry, opens it without following a link and looks again at what was opened; writing fills a
 * temporary file and renames it at the end.
 */
#include "sync/folder_handle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/uuid.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

// Uses errno as the failed call left it, so call it before anything else that may set errno.
Error osError(const char* what, const fs::path& path) {
  return Error{std::string(what) + " " + path.string() + ": " + std::strerror(errno)};
}

// Device and inode tell a replaced file from the earlier one, size and times an edited one. The
// change time moves even when a program sets the modification time back.
std::string fingerprintOf(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
         std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_ctim.tv_sec) + "." +
         std::to_string(info.st_ctim.tv_nsec);
}

// 134217728 gives "128 MiB", while 1500000, not a whole number of MiB, gives "1500000 bytes".
std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// A refusal is an ordinary result, not an Error, so callers can tell an entry that is not
// acceptable from a system call that failed.
FileRead refused(std::string reason, std::string fingerprint = "") {
  FileRead out;
  out.status = FileRead::Status::kRefused;
  out.reason = std::move(reason);
  out.fingerprint = std::move(fingerprint);
  return out;
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool isPlainName(std::string_view name) {
  // The length 2 keeps the zero byte in the set of characters searched for. In a name, that byte
  // would end the text early for the C calls.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

Result<FolderHandle> FolderHandle::open(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return osError("open", path);
  return FolderHandle(fd, path);
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  // Without this both destructors would close the same number, which by then may belong to another
  // file.
  other.fd_ = -1;
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

Result<FolderHandle> FolderHandle::child(std::string_view name, bool create) const {
  fs::path path = path_ / std::string(name);
  if (!isPlainName(name)) return Error{"open " + path.string() + ": not a plain name"};
  std::string n(name);
  int fd = ::openat(fd_, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    // EEXIST means another process made the entry in the meantime; the second open finds out
    // whether it is a folder.
    if (::mkdirat(fd_, n.c_str(), 0755) != 0 && errno != EEXIST) return osError("mkdir", path);
    fd = ::openat(fd_, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0 && (errno == ELOOP || errno == ENOTDIR))
    return Error{"open " + path.string() + ": not a folder (a link or a file stands there)"};
  if (fd < 0) return osError("open", path);
  return FolderHandle(fd, path);
}

std::vector<FolderEntry> FolderHandle::list() const {
  std::vector<FolderEntry> out;
  // Opened anew because closedir closes the descriptor it was given, and a dup would share its
  // read position with fd_, so a second listing would start at the end.
  int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return out;
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    ::close(copy);
    return out;
  }
  while (struct dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!isPlainName(name)) continue;
    struct stat info;
    // An entry that vanished since readdir is passed over. Links are not followed and so come out
    // as kOther.
    if (::fstatat(fd_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    EntryKind kind = S_ISREG(info.st_mode)   ? EntryKind::kFile
                     : S_ISDIR(info.st_mode) ? EntryKind::kFolder
                                             : EntryKind::kOther;
    out.push_back({std::string(name), kind, static_cast<std::uint64_t>(info.st_size)});
  }
  ::closedir(dir);
  return out;
}

Result<FileRead> FolderHandle::read(std::string_view name, std::size_t maxBytes) const {
  fs::path path = path_ / std::string(name);
  if (!isPlainName(name)) return refused("not a plain name");
  std::string n(name);
  // Looked at before it is opened: opening a device or a pipe can itself do something.
  struct stat info;
  if (::fstatat(fd_, n.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    // A missing file is no error: it gives a default FileRead, as does one that vanishes before
    // the open below.
    if (errno == ENOENT) return FileRead{};
    return osError("stat", path);
  }
  if (S_ISLNK(info.st_mode)) return refused("a link", fingerprintOf(info));
  if (!S_ISREG(info.st_mode)) return refused("not a plain file", fingerprintOf(info));
  // O_NONBLOCK keeps the open from waiting if a pipe has taken the name since the look, and
  // O_NOCTTY keeps a terminal from becoming the process's controlling one.
  Fd file{::openat(fd_, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return FileRead{};
    if (errno == ELOOP) return refused("a link");
    if (errno == EACCES || errno == EPERM) return refused("not readable", fingerprintOf(info));
    return osError("open", path);
  }
  // The name may have been replaced between the look and the open: what counts is what was opened.
  if (::fstat(file.fd, &info) != 0) return osError("stat", path);
  std::string fingerprint = fingerprintOf(info);
  if (!S_ISREG(info.st_mode)) return refused("not a plain file", fingerprint);
  // Tested before the buffer is sized, so a huge file costs no memory.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
    return refused("larger than " + sizeText(maxBytes), fingerprint);
  FileRead out;
  out.status = FileRead::Status::kRead;
  out.fingerprint = std::move(fingerprint);
  out.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  // One byte past the size it had: a file still growing past the cap is refused, not read on.
  std::string extra(1, '\0');
  // Fills the buffer to the size fstat gave, then reads single bytes until the end. If 10 were
  // expected and 12 are there, the last two are appended one by one as long as maxBytes allows.
  while (true) {
    char* into = done < out.bytes.size() ? out.bytes.data() + done : extra.data();
    std::size_t room = done < out.bytes.size() ? out.bytes.size() - done : 1;
    ssize_t n = ::read(file.fd, into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return osError("read", path);
    if (n == 0) break;
    if (done >= out.bytes.size()) {
      if (out.bytes.size() + 1 > maxBytes)
        return refused("larger than " + sizeText(maxBytes), out.fingerprint);
      out.bytes.push_back(extra[0]);
    }
    done += static_cast<std::size_t>(n);
  }
  // Drops the unfilled tail when the file was shortened while it was being read.
  out.bytes.resize(done);
  return out;
}

// Gives no reasons, unlike read(): failures before reading give an empty string, and a short file
// or a failed read gives the bytes had so far.
std::string FolderHandle::readHead(std::string_view name, std::size_t count) const {
  if (!isPlainName(name)) return {};
  std::string n(name);
  struct stat info;
  if (::fstatat(fd_, n.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
    return {};
  Fd file{::openat(fd_, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string out(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(file.fd, out.data() + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return out;
}

std::string FolderHandle::fingerprint(std::string_view name) const {
  if (!isPlainName(name)) return {};
  struct stat info;
  if (::fstatat(fd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return fingerprintOf(info);
}

Result<void> FolderHandle::write(std::string_view name, std::string_view bytes) const {
  fs::path path = path_ / std::string(name);
  if (!isPlainName(name)) return Error{"write " + path.string() + ": not a plain name"};
  // A name no reader takes for a finished file, and that no one else chose.
  std::string temp;
  Fd file;
  // O_EXCL fails on any existing entry, a link included. Only that failure leads to another random
  // suffix, eight tries at most.
  for (int attempt = 0; attempt < 8 && file.fd < 0; ++attempt) {
    temp = std::string(name) + "." + newUUID().substr(0, 8);
    file.fd = ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0600);
    if (file.fd < 0 && errno != EEXIST) return osError("open", path);
  }
  if (file.fd < 0) return osError("open", path);
  auto fail = [&](const char* what) {
    // Made before unlinkat, which could overwrite errno.
    Error e = osError(what, path);
    ::unlinkat(fd_, temp.c_str(), 0);
    return e;
  };
  // The umask can take bits from the mode given to openat; this sets exactly 0600.
  if (::fchmod(file.fd, 0600) != 0) return fail("chmod");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("write");
    done += static_cast<std::size_t>(n);
  }
  // Closed by hand because some file systems report a write error only here, and it must be known
  // before the rename. The -1 keeps ~Fd from closing it again.
  int closed = ::close(file.fd);
  file.fd = -1;
  if (closed != 0) return fail("close");
  // A link under the name is replaced, never followed.
  if (::renameat(fd_, temp.c_str(), fd_, std::string(name).c_str()) != 0) return fail("rename");
  return {};
}

// Only plain files are removed. A folder, a link, a name that is not plain or a file already gone
// counts as success and changes nothing.
Result<void> FolderHandle::removeFile(std::string_view name) const {
  if (!isPlainName(name)) return {};
  struct stat info;
  if (::fstatat(fd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    return osError("stat", path_ / std::string(name));
  }
  if (!S_ISREG(info.st_mode)) return {};
  if (::unlinkat(fd_, std::string(name).c_str(), 0) != 0 && errno != ENOENT)
    return osError("remove", path_ / std::string(name));
  return {};
}

}  // namespace corvella
