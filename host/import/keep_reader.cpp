/*
 * Turns a folder of Keep note files into ImportedNote values and passes them one at a time to the
 * caller's sink. The probe and the reader list the folder through the same helper and apply the
 * same size, depth, JSON and shape checks, but the probe skips a file that fails one while the
 * reader stops the import with that file's name. A note's content goes through a single
 * ContentBuilder in a fixed order: text or check list, then links, then attachments. An attachment
 * that cannot be loaded becomes a loss on its note and does not stop the import.
 */
#include "import/keep_reader.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "core/clock.h"
#include "core/data_dir.h"
#include "core/json_depth.h"
#include "core/text.h"
#include "import/content_builder.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Compared with the file's size before the file is read, so a larger one is never loaded into
// memory.
constexpr std::uintmax_t kMaxNoteFileBytes = 16 * 1024 * 1024;
constexpr std::string_view kArchiveFolder = "Keep archive";

// A folder that cannot be opened gives an empty list here, not an exception, because the iterator
// takes an error code.
std::vector<fs::path> noteFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // is_regular_file follows links, so links need their own test. The extension must match in
    // case: "a.JSON" is passed over.
    if (entry.path().extension() != ".json" || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    out.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives the same note order, and the same first failing
  // file, on each run.
  std::sort(out.begin(), out.end());
  return out;
}

// Only the presence of the members is checked, not their types; the readers below cope with a
// wrong type. A discarded parse result is no object, so it answers false.
bool isKeepNote(const Json& note) {
  return note.is_object() && (note.contains("textContent") || note.contains("listContent")) &&
         (note.contains("userEditedTimestampUsec") || note.contains("createdTimestampUsec"));
}

// Microseconds since the epoch as ISO text. Anything but a JSON integer above zero gives an empty
// string, which ImportedNote takes as no time given.
std::string timeOf(const Json& note, const char* member) {
  const auto it = note.find(member);
  if (it == note.end() || !it->is_number_integer()) return {};
  const auto micros = std::chrono::microseconds(it->get<std::int64_t>());
  return micros.count() > 0 ? formatISO(TimePoint(std::chrono::duration_cast<TimePoint::duration>(micros))) : std::string();
}

std::string textOf(const Json& object, const char* member) {
  const auto it = object.find(member);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts; a missing member, 1 or "true" reads as false.
bool flag(const Json& object, const char* member) {
  const auto it = object.find(member);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Keep's text keeps its own line ends; each becomes a line of the note.
void addLines(ContentBuilder& out, const std::string& text) {
  std::size_t at = 0;
  // Text is written before the end is tested, so "a\n\nb" gives the lines "a", "" and "b", and an
  // empty text still gives one empty line.
  while (true) {
    const auto end = text.find('\n', at);
    out.text(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    out.endLine();
    if (end == std::string::npos) break;
    at = end + 1;
  }
}

// An attachment beside the note file, only by its bare name: a path that
// would lead out of the folder is not followed.
void addAttachments(const Json& note, const fs::path& folder, ImportedNote& out, ContentBuilder& content) {
  const auto it = note.find("attachments");
  if (it == note.end() || !it->is_array()) return;
  for (const auto& attachment : *it) {
    if (!attachment.is_object()) continue;
    const std::string name = textOf(attachment, "filePath");
    const std::string mime = textOf(attachment, "mimetype");
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "..") {
      out.losses.push_back("an attachment with no usable file name");
      continue;
    }
    fs::path file = folder / name;
    std::error_code ec;
    // symlink_status does not follow links, so a link in place of the attachment counts as not
    // there. The test is repeated below because `file` may have changed to the other spelling.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
      // Takeout names some images .jpeg in the note and .jpg on disk.
      fs::path other = file;
      // "a.jpeg" is looked for as "a.jpg", and a name with another extension as "a.jpeg". The note
      // keeps the name from its own file either way.
      other.replace_extension(file.extension() == ".jpeg" ? ".jpg" : ".jpeg");
      if (fs::is_regular_file(fs::symlink_status(other, ec))) file = other;
    }
    auto bytes = fs::is_regular_file(fs::symlink_status(file, ec)) ? readFile(file) : Result<std::string>(Error{"missing"});
    if (!bytes) {
      out.losses.push_back("\"" + name + "\", which the export does not hold");
      continue;
    }
    // Taken before the push, so the marker's number is the attachment's position: 0 for the first.
    const std::size_t index = out.attachments.size();
    out.attachments.push_back({name, mime, std::move(*bytes)});
    if (mime.starts_with("image/")) {
      content.inlineMarkup("<img src=\"" + attachmentMarker(index) + "\" style=\"" + std::string(kImageStyle) + "\">");
      content.endLine();
    } else {
      content.inlineMarkup("<a href=\"" + attachmentMarker(index) + "\">" + escapeMarkup(name) + "</a>");
      content.endLine();
    }
  }
}

ImportedNote noteOf(const Json& note, const fs::path& folder) {
  ImportedNote out;
  out.title = validUtf8(textOf(note, "title"));
  out.createdAt = timeOf(note, "createdTimestampUsec");
  out.updatedAt = timeOf(note, "userEditedTimestampUsec");
  // With neither time present both stay empty, and storing then uses the current time.
  if (out.createdAt.empty()) out.createdAt = out.updatedAt;
  out.pinned = flag(note, "isPinned");
  if (flag(note, "isArchived")) out.folder = {std::string(kArchiveFolder)};
  if (const auto labels = note.find("labels"); labels != note.end() && labels->is_array())
    for (const auto& label : *labels)
      if (label.is_object()) out.tags.push_back(validUtf8(textOf(label, "name")));

  ContentBuilder content;
  // A list wins when the note has both kinds of body; a listContent that is not an array falls
  // back to the text.
  if (const auto list = note.find("listContent"); list != note.end() && list->is_array()) {
    for (const auto& item : *list) {
      if (!item.is_object()) continue;
      content.inlineMarkup(checkboxMarkup(flag(item, "isChecked")));
      content.text(validUtf8(textOf(item, "text")));
      content.endLine();
    }
  } else {
    addLines(content, validUtf8(textOf(note, "textContent")));
  }
  if (const auto links = note.find("annotations"); links != note.end() && links->is_array()) {
    for (const auto& link : *links) {
      const std::string url = link.is_object() ? textOf(link, "url") : std::string();
      if (!url.starts_with("http://") && !url.starts_with("https://")) continue;
      content.inlineMarkup("<a href=\"" + escapeMarkup(url) + "\">" +
                           escapeMarkup(textOf(link, "title").empty() ? url : textOf(link, "title")) + "</a>");
      content.endLine();
    }
  }
  addAttachments(note, folder, out, content);
  out.content = content.finish();
  return out;
}

}  // namespace

bool looksLikeKeepFolder(const fs::path& folder) {
  for (const auto& file : noteFiles(folder)) {
    std::error_code ec;
    // When the size cannot be read, file_size answers the largest value of its type, so the file
    // is skipped here and refused in readKeepFolder.
    if (fs::file_size(file, ec) > kMaxNoteFileBytes) continue;
    auto text = readFile(file);
    if (!text || nestsDeeperThan(*text)) continue;
    if (isKeepNote(Json::parse(*text, nullptr, false))) return true;
  }
  return false;
}

// `trashed` is added to and not reset, so the caller sets its start value. On an error the notes
// before the failing file have already gone to the sink, and undoing them is left to the caller.
Result<std::size_t> readKeepFolder(const fs::path& folder, const ImportSink& sink, std::size_t& trashed) {
  const auto files = noteFiles(folder);
  std::size_t count = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (sink.isCancelled()) return kImportCancelled;
    const std::string shown = files[i].filename().string();
    std::error_code ec;
    if (fs::file_size(files[i], ec) > kMaxNoteFileBytes) return Error{shown + ": larger than a Keep note can be"};
    CV_ASSIGN(text, readFile(files[i]));
    if (nestsDeeperThan(text)) return Error{shown + ": nested too deeply"};
    const Json note = Json::parse(text, nullptr, false);
    if (note.is_discarded()) return Error{shown + ": not JSON"};
    if (!isKeepNote(note)) return Error{shown + ": not a Google Keep note"};
    // `i` is the number of files done before this one. Trashed notes count as progress though not
    // in the result.
    sink.report(i, files.size());
    if (flag(note, "isTrashed")) {
      ++trashed;
      continue;
    }
    ImportedNote imported = noteOf(note, folder);
    // Copied because the note is moved into the sink and its title may be needed for the error.
    const std::string title = imported.title;
    if (auto stored = sink.note(std::move(imported)); !stored)
      return Error{shown + ": note \"" + title + "\": " + stored.error().message};
    ++count;
  }
  sink.report(files.size(), files.size());
  return count;
}

}  // namespace corvella
