#include "sync/attachment_copy.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "attachments/attachments.h"

namespace corvella {
namespace {

// The image types pasted, dropped and downloaded into notes and notebooks.
// SVG is left out: it can carry script, and an attachment is served to the page.
constexpr std::array<std::string_view, 10> kStoredExtensions = {
    "png", "jpg", "jpeg", "gif", "webp", "bmp", "ico", "avif", "tif", "tiff"};

bool isLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Plain files with attachment names and sizes we take, by name.
std::map<std::string, std::uint64_t> attachmentFiles(const FolderHandle& dir) {
  std::map<std::string, std::uint64_t> files;
  for (const FolderEntry& entry : dir.list())
    if (entry.kind == EntryKind::kFile && isAttachmentName(entry.name) &&
        entry.size <= kMaxAttachmentBytes)
      files.emplace(entry.name, entry.size);
  return files;
}

// Answers whether it copied: a file that went, or turned into something else, is passed over.
Result<bool> copy(const FolderHandle& from, const FolderHandle& to, const std::string& name) {
  CV_ASSIGN(read, from.read(name, kMaxAttachmentBytes));
  if (read.status != FileRead::Status::kRead) return false;
  CV_TRY(to.write(name, read.bytes));
  return true;
}

}  // namespace

bool isAttachmentName(std::string_view name) {
  if (name.size() < 38 || name[36] != '.') return false;
  for (std::size_t i = 0; i < 36; ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? name[i] != '-' : !isLowerHex(name[i])) return false;
  }
  std::string_view extension = name.substr(37);
  for (std::string_view known : kStoredExtensions)
    if (extension == known) return true;
  return false;
}

Result<int> copyAttachments(const FolderHandle& local, const FolderHandle& shared) {
  auto here = attachmentFiles(local), there = attachmentFiles(shared);
  int copied = 0;
  for (const auto& [name, size] : here) {
    if (there.count(name)) continue;
    CV_ASSIGN(done, copy(local, shared, name));
    copied += done;
  }
  for (const auto& [name, theirs] : there) {
    auto ours = here.find(name);
    bool done = false;
    if (ours == here.end()) {
      CV_ASSIGN(taken, copy(shared, local, name));
      done = taken;
    } else if (ours->second != theirs) {
      // An attachment never changes once written, so two sizes under one name
      // mean one copy was taken while an engine was still writing the file in
      // place: the shorter one is the unfinished one.
      CV_ASSIGN(mended, ours->second < theirs ? copy(shared, local, name)
                                               : copy(local, shared, name));
      done = mended;
    }
    copied += done;
  }
  return copied;
}

}  // namespace corvella
