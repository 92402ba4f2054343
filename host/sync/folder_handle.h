#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace corvella {

// What a name in a folder is, seen without following it: links, devices,
// pipes and sockets are all "other", and nothing reads them.
enum class EntryKind { kFile, kFolder, kOther };

struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::kOther;
  std::uint64_t size = 0;  // for files
};

// What reading one file gave. A file that is not there or is not a plain file
// of a size we take is answered here, not as an error: errors are the disk's.
struct FileRead {
  enum class Status { kRead, kMissing, kRefused };
  Status status = Status::kMissing;
  std::string bytes;        // when read
  std::string reason;       // when refused, in words: "a link", "larger than 128 MiB"
  std::string fingerprint;  // of the file read or refused; changes when it is rewritten
  bool sealed = false;      // when read from an encrypted folder: it was sealed, and opened
};

// A folder held open and reached only through its descriptor, for folders
// that others write into (a sync folder carries files from every machine that
// shares it). Each name is one path component, opened without following a
// link, so no name inside can lead to a file elsewhere, even when the folder
// changes while we work in it.
class FolderHandle {
 public:
  // The folder itself may be a link: its path is the user's own choice.
  static Result<FolderHandle> open(const std::filesystem::path& path);
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  // A folder inside this one, made (0755) when `create` and missing; a link,
  // a file or anything else under the name is refused.
  Result<FolderHandle> child(std::string_view name, bool create) const;
  // The names inside, each with its kind; an unreadable folder lists nothing.
  std::vector<FolderEntry> list() const;
  // A plain file's bytes, its size checked before a byte is read.
  Result<FileRead> read(std::string_view name, std::size_t maxBytes) const;
  // At most `count` bytes from the start of a plain file; "" for anything else.
  std::string readHead(std::string_view name, std::size_t count) const;
  // What stands under the name, as read() fingerprints it (links and the
  // like too, seen without following them); "" when nothing does.
  std::string fingerprint(std::string_view name) const;
  // Writes a whole file, 0600, under a temporary name renamed over the old one,
  // so no reader (and no engine) ever sees half of it.
  Result<void> write(std::string_view name, std::string_view bytes) const;
  // Removes a plain file; anything else under the name, or nothing, is left.
  Result<void> removeFile(std::string_view name) const;

  const std::filesystem::path& path() const { return path_; }

 private:
  FolderHandle(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::filesystem::path path_;  // for messages only
};

// Whether a name is one path component that names nothing but itself.
bool isPlainName(std::string_view name);

}  // namespace corvella
