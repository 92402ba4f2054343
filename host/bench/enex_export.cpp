/*
 * Builds a synthetic Evernote export from corpus text and streams it to disk one note at a time.
 * Each pass of the writer's loop draws a title, fills an ENML body from further corpus draws,
 * attaches a picture to some notes, and wraps the result in XML. One generator, seeded by the
 * caller, feeds every random choice, so adding, removing or reordering a draw changes all the
 * output after it.
 */
#include "bench/enex_export.h"

#include <openssl/evp.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <string>

namespace corvella::bench {
namespace fs = std::filesystem;
namespace {

// Tested against the zero-based note index, so note 0 has a picture and 10,000 notes carry 2,000.
constexpr std::size_t kImageEvery = 5;
constexpr const char* kTags[] = {"work", "home", "reading", "linux", "recipes", "travel", "ideas"};

// Titles need this because they stand in ordinary XML text; bodies go into a CDATA section
// unescaped.
std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string base64(std::string_view bytes) {
  // Four characters per started group of three bytes: 4096 bytes give 4 * 1366 = 5464.
  // EVP_EncodeBlock also writes a NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  // Evernote breaks its base64 into lines.
  std::string lines;
  lines.reserve(out.size() + out.size() / 76 + 1);
  for (std::size_t at = 0; at < out.size(); at += 76) lines.append(out, at, 76).push_back('\n');
  return lines;
}

std::string md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) (out += kHex[digest[i] >> 4]) += kHex[digest[i] & 15];
  return out;
}

// A PNG's signature and header chunk, then bytes no two pictures share.
std::string picture(std::mt19937_64& rng) {
  // The length is explicit because the literal holds zero bytes, where construction from a plain C
  // string would stop.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0\x90\x91\x68\x36", 33);
  const std::size_t size = 4096 + rng() % (60 * 1024);
  while (bytes.size() < size) {
    const std::uint64_t word = rng();
    bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
  }
  // Eight bytes go in at a time, so the loop can overshoot the drawn size (4096 to 65535) by up to
  // seven.
  bytes.resize(size);
  return bytes;
}

// "20230105T093000Z" for a second count since 2015.
std::string enexTimeAt(std::uint64_t seconds) {
  const std::time_t at = 1420070400 + static_cast<std::time_t>(seconds);
  std::tm t{};
  gmtime_r(&at, &t);
  // The text is 16 characters and a NUL.
  char out[20];
  std::strftime(out, sizeof out, "%Y%m%dT%H%M%SZ", &t);
  return out;
}

// The corpus note's lines as ENML blocks, to 1-5 KB.
std::string enmlBody(const Corpus& text, std::mt19937_64& rng) {
  const std::size_t target = 1000 + rng() % 4000;
  std::string body;
  // Kept across pages, so a list can run on from one page into the next.
  bool list = false;
  while (body.size() < target) {
    const NoteText page = text.note(rng, 0);
    std::size_t at = 0;
    while (at < page.content.size() && body.size() < target) {
      auto end = page.content.find('\n', at);
      if (end == std::string::npos) end = page.content.size();
      const std::string line = page.content.substr(at, end - at);
      at = end + 1;
      // A blank line leaves `list` alone, so items separated by blank lines stay in one <ul>.
      if (line.empty()) continue;
      const bool item = line.starts_with("<b>");
      if (item && !list) body += "<ul>";
      if (!item && list) body += "</ul>";
      list = item;
      if (item)
        body += "<li>" + line + "</li>";
      else if (line.starts_with("<h2>") || line.starts_with("<pre>"))
        body += line;
      else
        body += "<div>" + line + "</div>";
    }
  }
  // The size target can be reached in the middle of a list, which then still needs closing.
  if (list) body += "</ul>";
  // Nothing may end the CDATA section early.
  for (auto at = body.find("]]>"); at != std::string::npos; at = body.find("]]>", at)) body.replace(at, 3, "]] >");
  return body;
}

// unique_ptr skips the deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

Result<EnexExportSize> writeEnexExport(const fs::path& file, const Corpus& text, std::size_t notes,
                                       std::uintmax_t bytes, unsigned seed) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) return Error{"write " + file.string() + ": cannot be opened"};
  EnexExportSize size;
  // A short write sets the stream's error flag, which is read once at the end.
  auto put = [&](std::string_view part) {
    std::fwrite(part.data(), 1, part.size(), out.get());
    size.bytes += part.size();
  };
  put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE en-export SYSTEM \"http://xml.evernote.com/pub/evernote-export4.dtd\">\n"
      "<en-export export-date=\"20260301T101500Z\" application=\"Evernote\" version=\"10.70\">\n");
  std::mt19937_64 rng(seed);
  // A limit of 0 is off; with both given, writing goes on until both are met. Size is checked
  // between whole notes, so the file ends somewhat past `bytes`.
  while ((notes > 0 && size.notes < notes) || (bytes > 0 && size.bytes < bytes)) {
    const NoteText head = text.note(rng, 0);
    std::string body = enmlBody(text, rng);
    std::string resource;
    if (size.notes % kImageEvery == 0) {
      const std::string image = picture(rng);
      // The hash is of the raw picture, not its base64 text, since ENML refers to a resource by
      // the MD5 of its data.
      body += "<div><en-media type=\"image/png\" hash=\"" + md5Hex(image) + "\"/></div>";
      resource = "<resource><data encoding=\"base64\">\n" + base64(image) +
                 "</data><mime>image/png</mime><width>16</width><height>16</height>"
                 "<resource-attributes><file-name>picture-" +
                 std::to_string(size.images) + ".png</file-name></resource-attributes></resource>\n";
      ++size.images;
    }
    const std::uint64_t created = rng() % (10ull * 365 * 86400);
    std::string note = "<note><title>" + escapeXml(head.title) + "</title><created>" + enexTimeAt(created) +
                       "</created><updated>" + enexTimeAt(created + rng() % 86400) + "</updated>";
    // The count is drawn once, 0 to 2; the same tag can come up twice.
    for (std::size_t t = rng() % 3; t > 0; --t) note += std::string("<tag>") + kTags[rng() % std::size(kTags)] + "</tag>";
    note += "<note-attributes><author>Bench</author></note-attributes>";
    note += "<content><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<!DOCTYPE en-note SYSTEM \"http://xml.evernote.com/pub/enml2.dtd\"><en-note>" +
            body + "</en-note>]]></content>\n" + resource + "</note>\n";
    put(note);
    ++size.notes;
  }
  put("</en-export>\n");
  // Flushing first brings out errors still hidden in the buffer, because FileCloser drops the
  // result of fclose.
  if (std::fflush(out.get()) != 0 || std::ferror(out.get())) return Error{"write " + file.string() + ": failed"};
  return size;
}

}  // namespace corvella::bench
