/*
 * Turns a folder of Markdown files into notes for the sink. It works in two passes: indexVault
 * lists the files and gives every note an id, and readVault adds further names to that index
 * before it converts the first note, so that a link can point to a note not yet read. Each note is
 * then split into front matter and text, given its title, tags and times, and passed through HTML
 * to note content by a NoteReader of its own. The index is shared by these readers and no longer
 * changes once conversion starts. Its lookup keys are lower-cased, and the first entry under a key
 * wins.
 */
#include "import/vault_reader.h"

#include <libxml/HTMLparser.h>
#include <md4c-html.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <memory>

#include "core/clock.h"
#include "core/data_dir.h"
#include "core/local_time.h"
#include "core/text.h"
#include "core/uuid.h"
#include "import/html_content.h"
#include "import/xml_nodes.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxMarkdownBytes = 16 * 1024 * 1024;
// The limit for one attachment. A larger one becomes a loss of its note, while a Markdown file
// over its own limit ends the import.
constexpr std::uintmax_t kMaxFileBytes = 25 * 1024 * 1024;

bool isHidden(const fs::path& name) { return name.string().starts_with("."); }

std::string lowerText(std::string_view text) { return lowerAscii(text); }

// Judges by the extension alone; the bytes are not looked at.
bool isImageName(std::string_view name) {
  const std::string lower = lowerText(name);
  for (const char* ext : {".png", ".jpg", ".jpeg", ".gif", ".webp", ".avif", ".bmp", ".ico"})
    if (lower.ends_with(ext)) return true;
  return false;
}

std::string mimeOf(std::string_view name) {
  const std::string lower = lowerText(name);
  const auto dot = lower.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : lower.substr(dot + 1);
  // Comes before the general image case, which uses the extension as the subtype: "Photo.WEBP"
  // gives "image/webp", but "jpg" has to become "jpeg".
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (isImageName(name)) return "image/" + ext;
  if (ext == "pdf") return "application/pdf";
  return "application/octet-stream";
}

// Decodes in one pass, so "%2520" becomes "%20" and not a space. A "%" without two hex digits
// after it is kept as it is, which also means stoi only sees digits it can read.
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Everything the vault holds, known before the first note is converted so
// that links can point forward.
struct VaultIndex {
  fs::path root;
  std::vector<fs::path> notes;                 // relative, in order
  std::map<std::string, std::string> byPath;   // lower-cased relative path without ".md" -> id
  std::map<std::string, std::string> byName;   // lower-cased file stem or alias -> id (the first one)
  std::map<std::string, fs::path> filesByName; // lower-cased file name -> relative path (the first one)
  std::map<fs::path, std::string> ids;         // relative path -> id

  // A path inside the vault, or nothing for one that would leave it.
  std::optional<fs::path> inside(const fs::path& relative) const {
    // Works on the text of the path without touching the disk. Once normalised, a relative path
    // can have ".." only at its front, so looking at the first part is enough: "a/../../b" becomes
    // "../b" and is refused. Joining an absolute path to a folder gives the absolute path, which
    // is refused too.
    const fs::path normal = relative.lexically_normal();
    if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") return std::nullopt;
    return normal;
  }
};

// What the block at the top of a note says. A field stays empty when its key is missing or
// unusable, and readVault then falls back on the file.
struct FrontMatter {
  std::string title;
  std::vector<std::string> tags;
  std::vector<std::string> aliases;
  std::string created;
  std::string updated;
  // Set when the YAML could not be parsed or converted; readVault reports it as a loss and still
  // imports the note.
  bool damaged = false;
};

// The text of the front matter block and the Markdown after it.
std::pair<std::string, std::string> splitFrontMatter(const std::string& text) {
  // The block counts only from the very first byte. For "---\ntitle: A\n---\nText" start is 4 and
  // the closing line is at 13, which gives "title: A\n" and "Text".
  if (!text.starts_with("---\n") && !text.starts_with("---\r\n")) return {"", text};
  const auto start = text.find('\n') + 1;
  for (auto at = start; at < text.size();) {
    const auto end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // YAML may also end a document with "...".
    if (line == "---" || line == "...")
      return {text.substr(start, at - start), end == std::string::npos ? "" : text.substr(end + 1)};
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // Without a closing line there is no front matter, so a text that merely opens with a divider is
  // kept whole.
  return {"", text};
}

// Items of a YAML list are kept as they are, spaces included, and nested ones are skipped. A
// single value is split at commas and spaces instead: "work,#home" gives "work" and "home".
std::vector<std::string> listOf(const YAML::Node& node) {
  std::vector<std::string> out;
  if (node.IsSequence()) {
    for (const auto& item : node)
      if (item.IsScalar()) out.push_back(item.as<std::string>());
  } else if (node.IsScalar()) {
    std::string text = node.as<std::string>();
    std::replace(text.begin(), text.end(), ',', ' ');
    std::size_t at = 0;
    while (at < text.size()) {
      const auto end = std::min(text.find(' ', at), text.size());
      // Two separators in a row leave an empty stretch between them, which is not an item.
      if (end > at) out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
  }
  for (auto& item : out)
    if (item.starts_with("#")) item.erase(0, 1);
  return out;
}

// A front matter date as ISO text: "2024-03-01", "2024-03-01 10:30", or RFC 3339.
std::string timeOf(const YAML::Node& node) {
  if (!node.IsScalar()) return {};
  std::string text = std::string(trimAscii(node.as<std::string>()));
  // A full timestamp is tried first, as it carries its own offset. Otherwise the first ten
  // characters are the date and the five from index 11 the time, read as local time: "2024-03-01
  // 10:30" gives "10:30", and a date alone means midnight. Seconds are dropped in this second
  // form.
  if (auto instant = parseRFC3339(text)) return formatISO(*instant);
  if (text.size() >= 10) {
    const std::string time = text.size() >= 16 ? text.substr(11, 5) : "00:00";
    if (auto local = parseLocalDateTime(text.substr(0, 10), time)) return formatISO(toInstant(*local));
  }
  return {};
}

FrontMatter readFrontMatter(const std::string& yaml) {
  FrontMatter out;
  if (trimAscii(yaml).empty()) return out;
  try {
    const YAML::Node node = YAML::Load(yaml);
    // YAML that is valid but no map, such as a single word, gives an empty result and does not
    // count as damaged.
    if (!node.IsMap()) return out;
    if (node["title"] && node["title"].IsScalar()) out.title = node["title"].as<std::string>();
    if (node["tags"]) out.tags = listOf(node["tags"]);
    if (node["aliases"]) out.aliases = listOf(node["aliases"]);
    if (node["created"]) out.created = timeOf(node["created"]);
    if (node["updated"]) out.updated = timeOf(node["updated"]);
    // "modified" is only asked when "updated" is missing or holds no readable date.
    if (out.updated.empty() && node["modified"]) out.updated = timeOf(node["modified"]);
  } catch (const YAML::Exception&) {
    // Values read before the exception stay in the result.
    out.damaged = true;
  }
  return out;
}

Result<std::string> readMarkdown(const fs::path& file) {
  std::error_code ec;
  if (fs::file_size(file, ec) > kMaxMarkdownBytes) return Error{"larger than 16 MB"};
  return readFile(file);
}

// Obsidian's embeds: "![[picture.png]]" becomes an image, "![[Note]]" a link.
std::string withEmbedsAsMarkdown(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (true) {
    const auto start = text.find("![[", at);
    if (start == std::string::npos) break;
    const auto end = text.find("]]", start + 3);
    // An embed has to close on its own line. With no line end after it, find answers npos, which
    // is larger than any position, and the embed is accepted.
    if (end == std::string::npos || text.find('\n', start) < end) break;
    std::string target = text.substr(start + 3, end - start - 3);
    // What follows the bar, a width or a caption, is dropped: "![[a.png|300]]" becomes
    // "![a.png](<a.png>)".
    const auto bar = target.find('|');
    if (bar != std::string::npos) target.resize(bar);
    out += text.substr(at, start - at);
    const auto dot = target.rfind('.');
    // A name with an extension other than ".md" is taken for a file. The angle brackets let its
    // path contain spaces.
    if (dot != std::string::npos && lowerText(target.substr(dot)) != ".md")
      out += "![" + target + "](<" + target + ">)";
    else
      out += "[[" + target + "]]";
    at = end + 2;
  }
  return out + text.substr(at);
}

// md4c hands over the HTML in pieces, and the callback appends each to the string passed as its
// user data. The flags turn on GitHub's tables, task lists and strikethrough, and links written
// "[[Plan]]".
std::string markdownToHtml(const std::string& markdown) {
  std::string html;
  md_html(markdown.data(), static_cast<MD_SIZE>(markdown.size()),
          [](const MD_CHAR* text, MD_SIZE size, void* out) { static_cast<std::string*>(out)->append(text, size); }, &html,
          MD_DIALECT_GITHUB | MD_FLAG_WIKILINKS, 0);
  return html;
}

// Only ".md" is cut off. Another extension stays in the key, so an extra note registered as
// "Tasks.csv" is found by a link to "Tasks.csv".
std::string stemOf(const fs::path& relative) {
  std::string path = relative.string();
  if (lowerText(path).ends_with(".md")) path.resize(path.size() - 3);
  return path;
}

// The text of a "# Heading" that opens the Markdown, taken out of it with
// the blank lines after it; empty when there is none.
std::string takeTitleHeading(std::string& markdown) {
  // The heading has to open the text. "# Plan\r\n\r\nBody" answers "Plan" and leaves "Body"; a
  // heading with no words is left where it is.
  if (!markdown.starts_with("# ")) return {};
  const auto end = std::min(markdown.find('\n'), markdown.size());
  std::string title(trimAscii(std::string_view(markdown).substr(2, end - 2)));
  if (title.empty()) return {};
  auto rest = end;
  while (rest < markdown.size() && (markdown[rest] == '\n' || markdown[rest] == '\r')) ++rest;
  markdown.erase(0, rest);
  return title;
}

// Converts one note, filling its content, attachments and losses. It keeps references to the
// index, the path and the note, so all three have to outlive it.
class NoteReader {
 public:
  NoteReader(const VaultIndex& vault, const fs::path& relative, ImportedNote& note)
      : vault_(vault), relative_(relative), note_(note) {}

  // The hooks call back into this object while htmlToContent walks the parsed page, so attachments
  // and losses are added to the note during that call.
  void convert(const std::string& markdown) {
    ContentHooks hooks;
    hooks.file = [this](std::string_view path) { return file(path); };
    hooks.noteLink = [this](std::string_view href) { return noteLink(href); };
    hooks.wikiLink = [this](std::string_view target) { return wikiLink(target); };
    const std::string html = markdownToHtml(withEmbedsAsMarkdown(markdown));
    const XmlDoc doc = parseHtml(html);
    const xmlNode* body = bodyOf(doc);
    note_.content = body ? htmlToContent(body, hooks, note_.losses) : std::string();
  }

 private:
  // Answers the attachment for a path in the note, reading the file on its first use. Web and mail
  // addresses answer nothing and are not fetched.
  std::optional<ContentFile> file(std::string_view path) {
    if (path.empty() || path.find("://") != std::string_view::npos || path.starts_with("mailto:")) return std::nullopt;
    const std::string decoded = percentDecoded(path);
    std::optional<fs::path> found = vault_.inside(relative_.parent_path() / decoded);
    std::error_code ec;
    // symlink_status does not follow a link, so a path that ends in a symbolic link does not count
    // as a file here.
    if (!found || !fs::is_regular_file(fs::symlink_status(vault_.root / *found, ec))) {
      // Obsidian finds a file by its name anywhere in the vault.
      const auto byName = vault_.filesByName.find(lowerText(fs::path(decoded).filename().string()));
      if (byName == vault_.filesByName.end()) return std::nullopt;
      found = byName->second;
    }
    // Notes are linked through noteLink and not attached as files.
    if (lowerText(found->extension().string()) == ".md") return std::nullopt;
    // A file used twice in a note is attached once, and both places share the entry.
    if (auto known = attached_.find(*found); known != attached_.end()) return known->second;
    if (fs::file_size(vault_.root / *found, ec) > kMaxFileBytes) {
      note_.losses.push_back("\"" + found->filename().string() + "\", larger than 25 MB");
      return std::nullopt;
    }
    auto bytes = readFile(vault_.root / *found);
    if (!bytes) return std::nullopt;
    const std::string name = found->filename().string();
    // The index is the size before the push, so this line has to stay ahead of the next.
    ContentFile entry{note_.attachments.size(), isImageName(name), name};
    note_.attachments.push_back({name, mimeOf(name), std::move(*bytes)});
    attached_.emplace(*found, entry);
    return entry;
  }

  // Resolves a link from the note's own folder. In "Work/Plan.md" the href
  // "../Home/My%20List.md#x" loses its "#x", is decoded and normalised to "Home/My List.md", and
  // is looked up as "home/my list". A link to a heading in the same note has no path left and
  // answers nothing.
  std::optional<std::string> noteLink(std::string_view href) {
    if (href.find("://") != std::string_view::npos) return std::nullopt;
    std::string path = percentDecoded(href.substr(0, href.find('#')));
    if (path.empty()) return std::nullopt;
    const auto target = vault_.inside(relative_.parent_path() / path);
    if (!target) return std::nullopt;
    const auto found = vault_.byPath.find(lowerText(stemOf(*target)));
    if (found != vault_.byPath.end()) return found->second;
    return std::nullopt;
  }

  std::optional<std::string> wikiLink(std::string_view target) {
    // Cuts at whichever comes first, a heading mark or a block mark: "Plan#Goals" looks for
    // "Plan".
    std::string name(target.substr(0, std::min(target.find('#'), target.find('^'))));
    name = std::string(trimAscii(name));
    if (lowerText(name).ends_with(".md")) name.resize(name.size() - 3);
    // Tries the most exact reading first: a path from the root, then one from the note's folder,
    // and last a bare file name or alias anywhere in the vault.
    if (auto byPath = vault_.byPath.find(lowerText(name)); byPath != vault_.byPath.end()) return byPath->second;
    if (auto relative = vault_.inside(relative_.parent_path() / name)) {
      if (auto near = vault_.byPath.find(lowerText(relative->string())); near != vault_.byPath.end()) return near->second;
    }
    if (auto byName = vault_.byName.find(lowerText(name)); byName != vault_.byName.end()) return byName->second;
    return std::nullopt;
  }

  const VaultIndex& vault_;
  const fs::path& relative_;
  ImportedNote& note_;
  // Files already attached to this note, by path in the vault. It lives as long as the reader, so
  // another note that shows the same picture gets an attachment of its own.
  std::map<fs::path, ContentFile> attached_;
};

VaultIndex indexVault(const fs::path& root) {
  VaultIndex vault;
  vault.root = root;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const auto& entry = *it;
    if (isHidden(entry.path().filename())) {
      // A hidden folder such as ".git" is not entered, so nothing below it becomes a note or an
      // attachment.
      if (entry.is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    const fs::path relative = entry.path().lexically_relative(root);
    if (lowerText(relative.extension().string()) == ".md")
      vault.notes.push_back(relative);
    else
      vault.filesByName.emplace(lowerText(relative.filename().string()), relative);
  }
  // Directory order is not defined. Sorting fixes the order of import, and also which of two notes
  // with the same file name a bare name leads to: the one whose path sorts first.
  std::sort(vault.notes.begin(), vault.notes.end());
  for (const auto& note : vault.notes) {
    const std::string id = newUUID();
    vault.ids.emplace(note, id);
    vault.byPath.emplace(lowerText(stemOf(note)), id);
    vault.byName.emplace(lowerText(stemOf(note.filename())), id);
  }
  return vault;
}

}  // namespace

// Finds "#tag" words outside code, answering them without the "#" and with repeats kept. The "#"
// has to start a line or follow white space, so "a#b" holds no tag.
std::vector<std::string> inlineTags(std::string_view markdown) {
  std::vector<std::string> tags;
  bool inFence = false;
  std::size_t at = 0;
  while (at <= markdown.size()) {
    const auto end = std::min(markdown.find('\n', at), markdown.size());
    const std::string_view line = markdown.substr(at, end - at);
    const std::string_view start = trimAscii(line);
    // Either kind of fence line flips the state, and the fence line itself is not searched.
    if (start.starts_with("```") || start.starts_with("~~~")) {
      inFence = !inFence;
    } else if (!inFence && !line.starts_with("    ") && !line.starts_with("\t")) {
      // Code spans are followed within one line only; the state starts afresh on the next.
      bool inCode = false;
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '`') inCode = !inCode;
        if (inCode || line[i] != '#' || (i > 0 && !std::isspace(static_cast<unsigned char>(line[i - 1])))) continue;
        std::size_t j = i + 1;
        bool hasLetter = false;
        while (j < line.size()) {
          const unsigned char c = static_cast<unsigned char>(line[j]);
          // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a tag with accented
          // letters is taken whole.
          if (!(std::isalnum(c) || c == '_' || c == '-' || c == '/' || c >= 0x80)) break;
          hasLetter = hasLetter || !std::isdigit(c);
          ++j;
        }
        // Needs one character that is no digit: "#2024" is a number, "#2024-q1" a tag. A heading's
        // "# " has nothing behind the sign and is passed over as well.
        if (j > i + 1 && hasLetter) tags.emplace_back(line.substr(i + 1, j - i - 1));
        // The loop's own step then goes on with the character that ended the tag.
        i = j - 1;
      }
    }
    at = end + 1;
  }
  return tags;
}

// Stops at the first Markdown file or after 10000 entries, folders included, so that a huge folder
// is not walked to its end.
bool looksLikeVault(const fs::path& root) {
  std::error_code ec;
  int looked = 0;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator() && looked < 10000; it.increment(ec), ++looked) {
    if (ec) return false;
    if (lowerText(it->path().extension().string()) == ".md" && it->is_regular_file(ec)) return true;
  }
  return false;
}

Result<std::size_t> readVault(const fs::path& root, const ImportSink& sink, const VaultOptions& options) {
  VaultIndex vault = indexVault(root);
  if (vault.notes.empty()) return Error{root.filename().string() + ": holds no Markdown file"};
  // Extra names only serve as link targets: these notes are neither read nor counted here. As
  // emplace keeps what is there, a real note's path wins over an extra one.
  for (const auto& [path, id] : options.moreNotes) vault.byPath.emplace(lowerText(stemOf(path)), id);
  // Called before the first note is converted, and with a reference into this function's index, so
  // a caller that needs the ids later has to copy them.
  if (options.idsKnown) options.idsKnown(vault.ids);
  const auto shown = [&](const std::string& name) { return options.shownName ? options.shownName(name) : name; };
  // Aliases name notes too; the front matter is read once more with the note.
  for (const auto& relative : vault.notes) {
    // A file that cannot be read is only skipped in this pass; the loop below comes to it again
    // and ends the import with its error. Aliases are added after all file names, so a file name
    // wins over an equal alias.
    auto text = readMarkdown(root / relative);
    if (!text) continue;
    for (const auto& alias : readFrontMatter(splitFrontMatter(*text).first).aliases)
      vault.byName.emplace(lowerText(alias), vault.ids.at(relative));
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < vault.notes.size(); ++i) {
    if (sink.isCancelled()) return kImportCancelled;
    const fs::path& relative = vault.notes[i];
    const std::string where = relative.string();
    auto text = readMarkdown(root / relative);
    if (!text) return Error{where + ": " + text.error().message};
    // The text is made valid UTF-8 before anything is cut from it. The Markdown half is changed
    // further below, first by taking out the title and then by the caller's adjustment.
    auto [yaml, markdown] = splitFrontMatter(validUtf8(std::move(*text)));
    const FrontMatter front = readFrontMatter(yaml);

    ImportedNote note;
    note.id = vault.ids.at(relative);
    note.title = front.title;
    // The front matter's title comes first, then the opening heading, then the file name. The
    // heading is taken out of the text only when it becomes the title.
    if (note.title.empty() && options.titleFromHeading) note.title = takeTitleHeading(markdown);
    if (note.title.empty()) note.title = shown(relative.stem().string());
    for (const auto& part : relative.parent_path()) note.folder.push_back(shown(part.string()));
    note.tags = front.tags;
    if (auto more = options.moreTags.find(relative); more != options.moreTags.end())
      note.tags.insert(note.tags.end(), more->second.begin(), more->second.end());
    // Runs after the heading is gone and before tags are looked for, so both the tag search and
    // the conversion see the adjusted text.
    if (options.adjustMarkdown) options.adjustMarkdown(markdown);
    if (options.inlineTags)
      for (auto& tag : inlineTags(markdown)) note.tags.push_back(std::move(tag));
    std::error_code ec;
    // The file's last change stands in for whichever of the two times the front matter lacks, the
    // time of creation included. If it cannot be read either, that time stays empty.
    const auto modified = fs::last_write_time(root / relative, ec);
    const std::string fileTime =
        ec ? std::string() : formatISO(std::chrono::time_point_cast<TimePoint::duration>(std::chrono::file_clock::to_sys(modified)));
    note.createdAt = front.created.empty() ? fileTime : front.created;
    note.updatedAt = front.updated.empty() ? fileTime : front.updated;
    if (front.damaged) note.losses.push_back("front matter that could not be read");
    NoteReader(vault, relative, note).convert(markdown);
    // Kept for the error message, as the note itself is moved into the sink.
    const std::string title = note.title;
    if (auto stored = sink.note(std::move(note)); !stored)
      return Error{where + ": note \"" + title + "\": " + stored.error().message};
    ++count;
    sink.report(i + 1, vault.notes.size());
  }
  return count;
}

}  // namespace corvella
