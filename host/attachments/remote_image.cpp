/*
 * Downloads one image and stores it as an attachment. DownloadImage splits the address for the
 * HTTP client, collects the body in memory under a size and a time limit, and recognises the
 * format from the bytes themselves. The file is written only after all checks pass, so a failed or
 * refused download stores nothing.
 */
#include "attachments/remote_image.h"

#include <httplib.h>

#include <optional>

#include "core/data_dir.h"
#include "core/text.h"
#include "core/uuid.h"

namespace corvella {
namespace {

struct Address {
  std::string origin;  // scheme://host[:port]
  std::string target;  // path and query
};

// Splits an http or https address; nothing for any other scheme, an address
// without a host, or one that names a user.
std::optional<Address> splitAddress(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  const std::string scheme = lowerAscii(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  std::string_view rest = url.substr(schemeEnd + 3);
  // The fragment is cut first, so that a "/" or "?" inside it is not taken for the end of the
  // host.
  rest = rest.substr(0, rest.find('#'));
  const auto authorityEnd = rest.find_first_of("/?");
  const std::string_view authority = rest.substr(0, authorityEnd);
  if (authority.empty() || authority.find('@') != std::string_view::npos ||
      authority.find_first_of(" \t\r\n\\") != std::string_view::npos)
    return std::nullopt;
  std::string target(authorityEnd == std::string_view::npos ? "/" : rest.substr(authorityEnd));
  // A query straight after the host still needs a path: "?x=1" becomes "/?x=1".
  if (target.starts_with('?')) target.insert(0, "/");
  if (target.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
  return Address{scheme + "://" + std::string(authority), std::move(target)};
}

Error failed(const std::string& cause) { return Error{"download image: " + cause}; }

}  // namespace

std::string imageExtension(std::string_view head) {
  auto starts = [&](std::string_view magic, std::size_t at = 0) {
    return head.size() >= at + magic.size() && head.substr(at, magic.size()) == magic;
  };
  if (starts("\x89PNG\r\n\x1a\n")) return "png";
  if (starts("\xff\xd8\xff")) return "jpg";
  if (starts("GIF87a") || starts("GIF89a")) return "gif";
  // Bytes 4 to 7 of a RIFF file hold its size, so the format name is looked for at offset 8.
  if (starts("RIFF") && starts("WEBP", 8)) return "webp";
  if (starts("ftypavif", 4) || starts("ftypavis", 4)) return "avif";
  // Two letters alone would also match ordinary text, hence the minimum length.
  if (starts("BM") && head.size() >= 26) return "bmp";
  // The explicit length is needed because a plain literal would end at its first zero byte.
  if (starts(std::string_view("\0\0\1\0", 4))) return "ico";
  return "";
}

Result<std::string> DownloadImage(std::string_view url, const ImageDownloadLimits& limits) {
  auto address = splitAddress(url);
  if (!address) return failed("only http and https addresses can be downloaded");
  httplib::Client client(address->origin);
  if (!client.is_valid()) return failed("unreadable address");
  client.set_connection_timeout(limits.timeLimit);
  client.set_read_timeout(limits.timeLimit);
  client.set_write_timeout(limits.timeLimit);
  client.set_follow_location(true);
  client.enable_server_certificate_verification(true);

  // The client's timeouts each bound a single wait; this deadline is checked at every chunk, so a
  // body that keeps trickling in is cut off as well.
  const auto deadline = std::chrono::steady_clock::now() + limits.timeLimit;
  int status = 0;
  std::string body;
  bool tooLarge = false;
  bool late = false;
  auto result = client.Get(
      address->target, httplib::Headers{{"Accept", "image/*"}},
      [&](const httplib::Response& response) {
        status = response.status;
        return status == 200;
      },
      [&](const char* data, std::size_t length) {
        // The assignment records the reason and its negation returns false, which makes the client
        // abort.
        if (std::chrono::steady_clock::now() > deadline) return !(late = true);
        if (body.size() + length > limits.maxBytes) return !(tooLarge = true);
        body.append(data, length);
        return true;
      });
  // An abort by either callback also leaves `result` as an error, so the recorded reasons are
  // examined first to give the more precise message.
  if (tooLarge) return failed("larger than 25 MB");
  if (late) return failed("took too long");
  if (status != 0 && status != 200) return failed("the server answered " + std::to_string(status));
  if (!result) return failed(httplib::to_string(result.error()));

  const std::string extension = imageExtension(body);
  if (extension.empty()) return failed("not an image");
  CV_ASSIGN(dir, attachmentsDir());
  const std::string name = newUUID() + "." + extension;
  CV_TRY(writeFile(dir / name, body, std::filesystem::perms(0600)));
  return std::string(kAttachmentsPrefix) + name;
}

}  // namespace corvella
