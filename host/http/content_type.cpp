#include "http/content_type.h"

#include <utility>

namespace corvella {
namespace {

// Markup and script types are left out on purpose: such a file is sniffed as plain
// text, so a stored attachment can never run as a page of the application.
constexpr std::pair<std::string_view, std::string_view> kByExtension[] = {
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},
    {"avif", "image/avif"},
    {"tif", "image/tiff"},
    {"tiff", "image/tiff"},
    {"pdf", "application/pdf"},
    {"txt", "text/plain; charset=utf-8"},
    {"md", "text/markdown; charset=utf-8"},
    {"csv", "text/csv; charset=utf-8"},
    {"json", "application/json"},
    {"zip", "application/zip"},
    {"mp4", "video/mp4"},
    {"webm", "video/webm"},
    {"mov", "video/quicktime"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"m4a", "audio/mp4"},
    {"flac", "audio/flac"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
};

std::string lowerExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Well-formed UTF-8 without the control bytes that only binary data has. A sequence
// cut off by the end of the sniffed window still counts as text.
bool looksLikeText(std::string_view head) {
  for (std::size_t i = 0; i < head.size();) {
    const auto c = static_cast<unsigned char>(head[i]);
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1b) return false;
      if (c == 0x7f) return false;
      ++i;
      continue;
    }
    const std::size_t len = (c >= 0xc2 && c <= 0xdf)   ? 2
                            : (c >= 0xe0 && c <= 0xef) ? 3
                            : (c >= 0xf0 && c <= 0xf4) ? 4
                                                       : 0;
    if (len == 0) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if (i + k >= head.size()) return true;
      if ((static_cast<unsigned char>(head[i + k]) & 0xc0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

std::string_view sniff(std::string_view head) {
  if (startsWith(head, "\x89PNG\r\n\x1a\n")) return "image/png";
  if (startsWith(head, "\xff\xd8\xff")) return "image/jpeg";
  if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) return "image/gif";
  if (head.size() >= 12 && startsWith(head, "RIFF") && head.substr(8, 4) == "WEBP")
    return "image/webp";
  if (startsWith(head, "%PDF-")) return "application/pdf";
  return looksLikeText(head) ? "text/plain; charset=utf-8" : "application/octet-stream";
}

}  // namespace

std::string contentTypeFor(std::string_view fileName, std::string_view head) {
  const std::string ext = lowerExtension(fileName);
  for (const auto& [known, type] : kByExtension)
    if (ext == known) return std::string(type);
  return std::string(sniff(head.substr(0, kSniffBytes)));
}

}  // namespace corvella
