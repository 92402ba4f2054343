/*
 * Turns image bytes, or a file holding them, into a stored attachment and its short path. Both
 * routes end in storeImage, which checks size, then kind, before it asks for the folder, so a
 * refused image writes nothing.
 */
#include "attachments/image_store.h"

#include <system_error>

#include "attachments/attachments.h"
#include "attachments/remote_image.h"
#include "core/data_dir.h"
#include "core/uuid.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

const Error kTooLarge{"the image is larger than 25 MB"};
const Error kNotImage{"the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image"};

}  // namespace

std::vector<std::string> imagePatterns() {
  std::vector<std::string> patterns;
  for (const char* ext : {"png", "jpg", "jpeg", "gif", "webp", "avif", "bmp", "ico"}) {
    patterns.push_back(std::string("*.") + ext);
    std::string upper = patterns.back();
    // Shifts a-z alone, so "*." survives and "*.png" gains "*.PNG"; a mixed-case "*.Png" is not
    // among the patterns.
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    patterns.push_back(upper);
  }
  return patterns;
}

Result<std::string> storeImage(std::string_view bytes) {
  if (bytes.size() > kMaxAttachmentBytes) return kTooLarge;
  const std::string extension = imageExtension(bytes);
  if (extension.empty()) return kNotImage;
  CV_ASSIGN(dir, attachmentsDir());
  const std::string name = newUUID() + "." + extension;
  CV_TRY(writeFile(dir / name, bytes, fs::perms(0600)));
  return std::string(kAttachmentsPrefix) + name;
}

Result<std::string> storeImageFile(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  // Names the file without its folder.
  if (error) return Error{"read " + file.filename().string() + ": " + error.message()};
  if (size > kMaxAttachmentBytes) return kTooLarge;
  CV_ASSIGN(bytes, readFile(file));
  // Checks the size again on the bytes actually read, as the file may have grown since file_size.
  return storeImage(bytes);
}

}  // namespace corvella
