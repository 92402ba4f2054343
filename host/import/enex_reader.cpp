/*
 * Walks an export with libxml2's streaming reader and hands each note to the sink as an
 * ImportedNote. readEnexFile() steps from element to element and expands one note at a time into a
 * small tree, which noteOf() reads. The note's files are decoded before its text, because the text
 * points at them by the MD5 of their bytes. A file that does not decode becomes an entry in the
 * note's losses, while a note whose text cannot be read ends the whole run; earlier notes have
 * reached the sink by then.
 */
#include "import/enex_reader.h"

#include <libxml/xmlreader.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/base64.h"
#include "core/clock.h"
#include "core/local_time.h"
#include "core/text.h"
#include "import/content_builder.h"
#include "import/enml_content.h"
#include "import/xml_nodes.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

using Reader = std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)>;


// Looks at direct children alone, so an element of the same name deeper down is not mistaken for
// the parent's own. Answers null when there is none.
const xmlNode* child(const xmlNode* parent, std::string_view name) {
  for (const xmlNode* c = parent->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && nameOf(c) == name) return c;
  return nullptr;
}

// A missing element and an empty one both give an empty string, so callers need only one test.
std::string childText(const xmlNode* parent, std::string_view name) {
  const xmlNode* c = child(parent, name);
  return c ? std::string(trimAscii(textContent(c))) : std::string();
}

// Sixteen digest bytes become 32 lower-case digits, the high half of each byte first: 0xa5 gives
// "a5". The lookup in noteOf() lower-cases the hash it is given to match this form.
std::string md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string withoutSpace(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
  return text;
}

struct Resource {
  ImportedAttachment file;
  std::string hash;
};

// The note's files; one whose data does not decode is left out and said.
std::vector<Resource> resourcesOf(const xmlNode* note, std::vector<std::string>& losses) {
  std::vector<Resource> out;
  for (const xmlNode* c = note->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || nameOf(c) != "resource") continue;
    Resource resource;
    resource.file.mime = childText(c, "mime");
    if (const xmlNode* attributes = child(c, "resource-attributes"))
      resource.file.fileName = childText(attributes, "file-name");
    // Exports break their base64 into lines, which the decoder skips; other
    // spaces are rare, and taken out only when it stumbles.
    std::string data = childText(c, "data");
    auto bytes = decodeBase64(data);
    // The first attempt is over by now, so the text may be moved from.
    if (!bytes) bytes = decodeBase64(withoutSpace(std::move(data)));
    if (!bytes) {
      losses.push_back("a file whose data could not be read" +
                       (resource.file.fileName.empty() ? std::string() : " (\"" + resource.file.fileName + "\")"));
      continue;
    }
    // The hash is taken over the decoded bytes, and before the next line moves them away.
    resource.hash = md5Hex(*bytes);
    resource.file.bytes = std::move(*bytes);
    out.push_back(std::move(resource));
  }
  return out;
}

// A link to where a clipped note came from, as its last line.
std::string sourceLine(const std::string& url) {
  const std::string lower = lowerAscii(url.substr(0, 8));
  if (lower.starts_with("http://") || lower.starts_with("https://"))
    return "Source: <a href=\"" + escapeMarkup(url) + "\">" + escapeMarkup(url) + "</a>";
  return "Source: " + escapeMarkup(url);
}

Result<ImportedNote> noteOf(const xmlNode* element, const std::string& folder) {
  ImportedNote note;
  note.title = validUtf8(childText(element, "title"));
  note.createdAt = enexTime(childText(element, "created"));
  note.updatedAt = enexTime(childText(element, "updated"));
  if (!folder.empty()) note.folder = {folder};
  for (const xmlNode* c = element->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && nameOf(c) == "tag") note.tags.push_back(std::string(trimAscii(textContent(c))));

  // The files come before the text, since converting the text calls `find` on this list. The index
  // it answers is also the file's place in the note's attachments, so neither the order nor the
  // number may change between here and the loop that moves them over.
  auto resources = resourcesOf(element, note.losses);
  FindEnmlMedia find = [&](std::string_view hash) -> std::optional<EnmlMedia> {
    const std::string lower = lowerAscii(hash);
    for (std::size_t i = 0; i < resources.size(); ++i)
      if (resources[i].hash == lower)
        return EnmlMedia{i, resources[i].file.mime.starts_with("image/"), resources[i].file.fileName};
    return std::nullopt;
  };
  auto content = enmlToContent(childText(element, "content"), find, note.losses);
  if (!content) return Error{"the note's text is not ENML"};
  note.content = std::move(*content);
  for (auto& resource : resources) note.attachments.push_back(std::move(resource.file));

  if (const xmlNode* attributes = child(element, "note-attributes")) {
    // The newline puts the source on a line of its own; a note without text starts with it
    // instead.
    if (const std::string url = childText(attributes, "source-url"); !url.empty())
      note.content += (note.content.empty() ? "" : "\n") + sourceLine(url);
    TimePoint at;
    const std::string reminder = enexTime(childText(attributes, "reminder-time"));
    // A reminder is kept when it has a readable time and no done time. It is stored as local date
    // and time, converted from the export's UTC.
    if (!reminder.empty() && childText(attributes, "reminder-done-time").empty() && parseISO(reminder, at)) {
      const LocalDateTime local = toLocal(at);
      note.reminders.push_back({dateText(local), timeText(local)});
    }
  }
  return note;
}

struct ReaderError {
  std::string message;
  int line = 0;
};

// Later errors are often just consequences of the first, so the first one stays, with its line.
// Warnings are passed over, because any message kept here makes readEnexFile() fail.
void keepFirstError(void* arg, const char* message, xmlParserSeverities severity, xmlTextReaderLocatorPtr locator) {
  auto* error = static_cast<ReaderError*>(arg);
  if (!error->message.empty() || severity == XML_PARSER_SEVERITY_WARNING ||
      severity == XML_PARSER_SEVERITY_VALIDITY_WARNING)
    return;
  error->message = std::string(trimAscii(message ? message : "unreadable"));
  error->line = xmlTextReaderLocatorLineNumber(locator);
}

}  // namespace

std::string enexTime(std::string_view text) {
  // With the length, the "T" and the "Z" settled here and digits checked everywhere else, the
  // conversions to numbers below cannot throw.
  if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return {};
  for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return {};
  std::string iso = std::string(text.substr(0, 4)) + "-" + std::string(text.substr(4, 2)) + "-" +
                    std::string(text.substr(6, 2)) + "T" + std::string(text.substr(9, 2)) + ":" +
                    std::string(text.substr(11, 2)) + ":" + std::string(text.substr(13, 2)) + "Z";
  auto number = [&](std::size_t at, std::size_t length) { return std::stoi(std::string(text.substr(at, length))); };
  // "20240131T083000Z" gives month 1, day 31, hour 8, minute 30, second 0. A second of 60 passes
  // this test, and parseISO() still has to accept the whole.
  const bool inRange = number(4, 2) >= 1 && number(4, 2) <= 12 && number(6, 2) >= 1 && number(6, 2) <= 31 &&
                       number(9, 2) < 24 && number(11, 2) < 60 && number(13, 2) < 61;
  TimePoint check;
  return inRange && parseISO(iso, check) ? iso : std::string();
}

Result<std::size_t> readEnexFile(const fs::path& file, const ImportSink& sink) {
  const std::string shown = file.filename().string();
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return Error{shown + ": " + ec.message()};
  // No network and no document type: the export's DTD is named, never fetched.
  Reader reader(xmlReaderForFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE), &xmlFreeTextReader);
  if (!reader) return Error{shown + ": cannot be opened"};
  ReaderError error;
  // Set before the first read, so that an error in the file's opening lines is kept too.
  xmlTextReaderSetErrorHandler(reader.get(), keepFirstError, &error);
  const std::string folder = file.stem().string();

  std::size_t count = 0;
  bool sawExport = false;
  int step = xmlTextReaderRead(reader.get());
  while (step == 1) {
    // End tags, white space and comments are stepped over one by one.
    if (xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_ELEMENT) {
      step = xmlTextReaderRead(reader.get());
      continue;
    }
    const std::string_view name = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader.get()));
    const int depth = xmlTextReaderDepth(reader.get());
    if (depth == 0) {
      if (name != "en-export") return Error{shown + ": not an Evernote export (it holds <" + std::string(name) + ">)"};
      sawExport = true;
      step = xmlTextReaderRead(reader.get());
      continue;
    }
    // Next, unlike Read, skips the element with everything inside it.
    if (depth != 1 || name != "note") {
      step = xmlTextReaderNext(reader.get());
      continue;
    }
    if (sink.isCancelled()) return kImportCancelled;
    // Reads the whole note into memory. The tree belongs to the reader and lasts until it moves
    // on, so noteOf() must copy out what it keeps.
    const xmlNode* element = xmlTextReaderExpand(reader.get());
    if (!element) break;
    auto note = noteOf(element, validUtf8(folder));
    if (!note) return Error{shown + ": note " + std::to_string(count + 1) + ": " + note.error().message};
    // Copied because the note is moved into the sink before the error message needs its title.
    const std::string title = note->title;
    if (auto stored = sink.note(std::move(*note)); !stored)
      return Error{shown + ": note \"" + title + "\": " + stored.error().message};
    ++count;
    // The reader answers a negative position when it does not know it; that counts as 0.
    sink.report(static_cast<std::size_t>(std::max<long>(0, xmlTextReaderByteConsumed(reader.get()))), size);
    step = xmlTextReaderNext(reader.get());
  }
  // A failed expansion leaves the loop with `step` still 1, so the kept message is tested as well.
  if (step < 0 || !error.message.empty())
    return Error{shown + ": not a well-formed export (line " + std::to_string(error.line) + ": " +
                 (error.message.empty() ? std::string("unreadable") : error.message) + ")"};
  if (!sawExport) return Error{shown + ": not an Evernote export"};
  sink.report(size, size);
  return count;
}

}  // namespace corvella
