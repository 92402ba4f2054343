#include "sync/attachment_copy.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "attachments/attachments.h"
#include "sync/sealed_file.h"

namespace corvella {
namespace {

// The image types pasted, dropped and downloaded into notes and notebooks.
// SVG is left out: it can carry script, and an attachment is served to the page.
constexpr std::array<std::string_view, 10> kStoredExtensions = {
    "png", "jpg", "jpeg", "gif", "webp", "bmp", "ico", "avif", "tif", "tiff"};

bool isLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Plain files with attachment names and sizes we take (sealed, in the shared folder), by name.
std::map<std::string, std::uint64_t> attachmentFiles(const FolderHandle& dir, std::uint64_t max) {
  std::map<std::string, std::uint64_t> files;
  for (const FolderEntry& entry : dir.list())
    if (entry.kind == EntryKind::kFile && isAttachmentName(entry.name) && entry.size <= max)
      files.emplace(entry.name, entry.size);
  return files;
}

// One copy between this machine's folder and the shared one, sealing on the
// way out and opening on the way in when the folder is encrypted.
struct Copier {
  const FolderHandle& local;
  const FolderHandle& shared;
  const SecretBytes* key;

  bool sealedThere(const std::string& name) const {
    return looksSealed(shared.readHead(name, kSealedMagic.size()));
  }

  // Answers whether it copied: a file that went, or turned into something else, is passed over.
  Result<bool> out(const std::string& name) const {
    CV_ASSIGN(read, local.read(name, kMaxAttachmentBytes));
    if (read.status != FileRead::Status::kRead) return false;
    CV_TRY(shared.write(name, key ? sealFile(*key, "attachment", name, read.bytes) : read.bytes));
    return true;
  }

  // A sealed one that does not open (unfinished, damaged, another key's) is passed over.
  Result<bool> in(const std::string& name) const {
    CV_ASSIGN(read, shared.read(name, sealedSize(kMaxAttachmentBytes)));
    if (read.status != FileRead::Status::kRead) return false;
    if (looksSealed(read.bytes)) {
      if (!key) return false;
      auto plain = openSealedFile(*key, "attachment", name, read.bytes);
      if (!plain || plain->size() > kMaxAttachmentBytes) return false;
      CV_TRY(local.write(name, *plain));
      return true;
    }
    if (read.bytes.size() > kMaxAttachmentBytes) return false;
    CV_TRY(local.write(name, read.bytes));
    // Taken from before the folder was encrypted: the folder keeps only its sealed form.
    if (key) CV_TRY(shared.write(name, sealFile(*key, "attachment", name, read.bytes)));
    return true;
  }
};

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

Result<int> copyAttachments(const FolderHandle& local, const FolderHandle& shared,
                            const SecretBytes* key) {
  const Copier copier{local, shared, key};
  auto here = attachmentFiles(local, kMaxAttachmentBytes);
  auto there = attachmentFiles(shared, sealedSize(kMaxAttachmentBytes));
  int copied = 0;
  for (const auto& [name, size] : here) {
    if (there.count(name)) continue;
    CV_ASSIGN(done, copier.out(name));
    copied += done;
  }
  for (const auto& [name, theirs] : there) {
    auto ours = here.find(name);
    bool done = false;
    if (ours == here.end()) {
      CV_ASSIGN(taken, copier.in(name));
      done = taken;
      copied += done;
      continue;
    }
    const bool sealed = copier.sealedThere(name);
    if (key && !sealed && ours->second == theirs) {
      // The same attachment, still plain from before the folder was encrypted.
      CV_ASSIGN(replaced, copier.out(name));
      copied += replaced;
      continue;
    }
    // An attachment never changes once written, so two sizes under one name
    // mean one copy was taken while an engine was still writing the file in
    // place: the shorter one is the unfinished one.
    const std::uint64_t expected = sealed ? sealedSize(ours->second) : ours->second;
    if (expected != theirs) {
      CV_ASSIGN(mended, expected < theirs ? copier.in(name) : copier.out(name));
      done = mended;
    }
    copied += done;
  }
  return copied;
}

}  // namespace corvella
