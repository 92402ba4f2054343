/*
 * Turns base64 text from the caller into a file in the private attachments folder. SaveAttachment
 * decodes, checks the size, and picks a fresh name before it writes, so refused input leaves no
 * file behind.
 */
#include "attachments/attachments.h"

#include "core/base64.h"
#include "core/data_dir.h"
#include "core/uuid.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

// A data URL ("data:image/png;base64,....") carries its content after the first
// comma; anything else is taken as bare base64 and decoded whole.
std::string_view base64Content(std::string_view data) {
  const auto comma = data.find(',');
  // In "data:image/png;base64,AAAA" the comma is at index 21, so the content starts at 22.
  if (comma != std::string_view::npos &&
      data.substr(0, comma).find("base64") != std::string_view::npos)
    return data.substr(comma + 1);
  return data;
}

}  // namespace

Result<fs::path> attachmentsDir() {
  auto base = dataDir();
  if (!base) return Error{"no attachments dir"};
  fs::path dir = *base / "attachments";
  CV_TRY(makePrivateDir(dir));
  return dir;
}

std::string cleanExtension(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  std::string out;
  // ".Tar.GZ" becomes "targz": inner dots and separators are dropped, so the extension cannot
  // alter the path.
  for (char c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  }
  return out.empty() ? "png" : out;
}

Result<std::string> SaveAttachment(std::string_view data, std::string_view extension) {
  CV_ASSIGN(dir, attachmentsDir());
  auto bytes = decodeBase64(base64Content(data));
  if (!bytes) return wrap("decode: ", bytes.error());
  // The limit applies to decoded bytes, as base64 text is about a third longer.
  if (bytes->size() > kMaxAttachmentBytes) return Error{"file too large (max 25 MB)"};
  const std::string name = newUUID() + "." + cleanExtension(extension);
  CV_TRY(writeFile(dir / name, *bytes, fs::perms(0600)));
  return std::string(kAttachmentsPrefix) + name;
}

}  // namespace corvella
