/*
 * Unpacks a zipped export into a temporary folder, pairs each CSV table with the folder of pages
 * behind its rows, and hands pages and tables to the sink as notes. Tables are read first, because
 * the tags they give their pages and the ids of their own notes go into the options readVault
 * takes. The notes for the tables are written last, because their links need the page ids that
 * readVault reports through idsKnown. In between, the Database records carry each table, its
 * matched pages and its losses.
 */
#include "import/notion_reader.h"
#include "import/xml_nodes.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "core/data_dir.h"
#include "core/text.h"
#include "core/uuid.h"
#include "import/content_builder.h"
#include "import/html_content.h"
#include "import/vault_reader.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

// The check is "greater than", so a table of exactly this size is still read.
constexpr std::uintmax_t kMaxCsvBytes = 16 * 1024 * 1024;
constexpr std::size_t kEntriesLookedAt = 5000;

// Column names that hold a multi-select's values; Notion names a new database's one "Tags".
const std::set<std::string> kTagColumns = {"tags",       "tag",      "labels",      "label",
                                           "categories", "category", "multi-select"};

// The shortest match is 34 characters: one of a name, the space and 32 digits. In "Plans " plus an
// id the size is 38, so the space is looked for at index 5. Upper-case hex digits do not count.
bool hasNotionId(std::string_view name) {
  if (name.size() < 34 || name[name.size() - 33] != ' ') return false;
  return std::all_of(name.end() - 32, name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Keeps the dot, so callers compare with ".md" and not "md".
std::string lowerExtension(const fs::path& path) {
  return lowerAscii(path.extension().string());
}

// A database's stem without the "_all" newer exports give the file of all its rows.
std::string databaseStem(const fs::path& csv) {
  std::string stem = csv.stem().string();
  // The suffix goes only when an id stands right before it: a table somebody named "Buy_all.csv"
  // keeps its whole stem.
  if (stem.ends_with("_all") && hasNotionId(std::string_view(stem).substr(0, stem.size() - 4)))
    stem.resize(stem.size() - 4);
  return stem;
}

// Looks at the name alone and never at the disk, so it also works on the entry names of a zip that
// is not unpacked.
bool isNotionName(const fs::path& entry) {
  const std::string ext = lowerExtension(entry);
  if (ext != ".md" && ext != ".csv") return false;
  return hasNotionId(ext == ".csv" ? databaseStem(entry) : entry.stem().string());
}

// A page's title: its opening "# Heading", else its file's name without the id.
std::string pageTitle(const fs::path& file) {
  // readDatabase compares this title with the first column of the table, so both have to come out
  // alike: the heading is trimmed as the cell is, and put through validUtf8 as the CSV text is.
  std::ifstream in(file);
  std::string line;
  if (std::getline(in, line) && line.starts_with("# ")) {
    std::string title(trimAscii(std::string_view(line).substr(2)));
    if (!title.empty()) return validUtf8(std::move(title));
  }
  return withoutNotionId(file.stem().string());
}

// Splits at commas and drops what is blank after trimming: "a, ,b" gives "a" and "b". The min
// turns "no more commas" into the cell's size, so the step past it ends the loop; an empty cell
// gives no values.
std::vector<std::string> splitValues(std::string_view cell) {
  std::vector<std::string> values;
  std::size_t at = 0;
  while (at <= cell.size()) {
    const auto end = std::min(cell.find(',', at), cell.size());
    const auto value = trimAscii(cell.substr(at, end - at));
    if (!value.empty()) values.emplace_back(value);
    at = end + 1;
  }
  return values;
}

// Escapes line by line, so that the "<br>" put between lines is not escaped with them: "a\r\nb"
// becomes "a<br>b".
std::string cellMarkup(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (true) {
    const auto end = text.find('\n', at);
    std::string_view line =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    out += escapeMarkup(line);
    if (end == std::string_view::npos) return out;
    out += "<br>";
    at = end + 1;
  }
}

// One database: its CSV, where its rows' pages are, and what they get.
struct Database {
  fs::path csv;   // relative to the root
  fs::path rows;  // the folder of its rows' pages, relative
  // The id of the note the table becomes, fixed before any page is converted so that pages can
  // link to it.
  std::string id;
  // Row 0 is the header. Empty when the file was too large, unreadable or without rows; rowPages
  // is then empty too.
  std::vector<std::vector<std::string>> table;
  std::vector<std::optional<fs::path>> rowPages;  // for each row after the header
  // What could not be carried over; it moves into the table's note at the end.
  std::vector<std::string> losses;
};

// The export's databases, each once: newer exports write "Name <id>_all.csv"
// (every row) beside "Name <id>.csv" (the view), and the one of every row is read.
std::vector<Database> findDatabases(const fs::path& root) {
  // Ordered by path, so the databases come out in the same order whatever order the directory walk
  // takes.
  std::map<fs::path, Database> byStem;  // parent / stem -> database
  std::error_code ec, entryEc;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_symlink(entryEc) || !it->is_regular_file(entryEc) ||
        lowerExtension(it->path()) != ".csv")
      continue;
    const fs::path relative = it->path().lexically_relative(root);
    // "Tasks <id>.csv" and "Tasks <id>_all.csv" in one folder both give the key "Tasks <id>" and
    // so share one record.
    const fs::path key = relative.parent_path() / databaseStem(relative);
    auto [place, fresh] = byStem.try_emplace(key);
    const bool isAll = relative.stem().string() != databaseStem(relative);
    // Works in either order of discovery: the first file seen is taken for want of a better one,
    // an "_all" file replaces it, and a plain file that comes after "_all" changes nothing.
    if (fresh || isAll) place->second.csv = relative;
    // The CSV's path without its extension (and "_all") is also the path of the folder that holds
    // the row pages.
    place->second.rows = key;
  }
  std::vector<Database> out;
  for (auto& [key, database] : byStem) {
    database.id = newUUID();
    out.push_back(std::move(database));
  }
  return out;
}

// Reads a database's table and finds each row's page by its title (the first column).
void readDatabase(const fs::path& root, Database& database,
                  std::map<fs::path, std::vector<std::string>>& tags) {
  std::error_code ec;
  // A size that cannot be read is not reported here; the read that follows decides.
  if (const auto size = fs::file_size(root / database.csv, ec); !ec && size > kMaxCsvBytes) {
    database.losses.push_back("its table, larger than 16 MB");
    return;
  }
  auto text = readFile(root / database.csv);
  if (!text) {
    database.losses.push_back("its table, which could not be read");
    return;
  }
  database.table = csvRows(validUtf8(std::move(*text)));
  if (database.table.empty()) return;

  std::map<std::string, std::vector<fs::path>> pages;  // title -> pages
  std::error_code entryEc;
  // Only the folder itself is listed, so pages nested deeper are not taken for rows. When there is
  // no such folder, the loop does not run and the rows stay without pages.
  for (auto it = fs::directory_iterator(root / database.rows, ec);
       !ec && it != fs::directory_iterator(); it.increment(ec))
    if (!it->is_symlink(entryEc) && it->is_regular_file(entryEc) &&
        lowerExtension(it->path()) == ".md")
      pages[pageTitle(it->path())].push_back(it->path().lexically_relative(root));
  // Counts how many rows share a name, since a page can be told apart by its title only when the
  // title is unique on both sides.
  std::map<std::string, std::size_t> rowsNamed;
  for (std::size_t r = 1; r < database.table.size(); ++r)
    if (!database.table[r].empty()) ++rowsNamed[std::string(trimAscii(database.table[r][0]))];

  std::vector<std::size_t> tagColumns;
  const auto& header = database.table[0];
  // Starts at 1 because column 0 is the row's name, whatever its heading says.
  for (std::size_t c = 1; c < header.size(); ++c)
    if (kTagColumns.contains(lowerAscii(trimAscii(header[c])))) tagColumns.push_back(c);

  // The table has at least its header here, so the subtraction cannot wrap. Row r of the table is
  // entry r - 1.
  database.rowPages.assign(database.table.size() - 1, std::nullopt);
  for (std::size_t r = 1; r < database.table.size(); ++r) {
    const auto& row = database.table[r];
    if (row.empty()) continue;
    const std::string title(trimAscii(row[0]));
    const auto found = pages.find(title);
    if (found == pages.end()) continue;
    // With two rows "Draft" and one page "Draft" there is no telling which row owns the page, so
    // neither gets it and each of the two adds a loss. A row with no page at all is passed over
    // without one.
    if (found->second.size() != 1 || rowsNamed[title] != 1) {
      database.losses.push_back("the link and tags of the row \"" + title +
                                "\", a name more than one row or page has");
      continue;
    }
    database.rowPages[r - 1] = found->second.front();
    // Keyed by the path relative to the root, the same form in which readVault looks up its extra
    // tags.
    auto& pageTags = tags[found->second.front()];
    // A row may be shorter than the header, so each column is checked against the row's own
    // length.
    for (const auto c : tagColumns)
      if (c < row.size())
        for (auto& value : splitValues(row[c])) pageTags.push_back(std::move(value));
  }
}

// Notion writes a page's properties under its title, one "Name: value" a
// line; they stay one a line instead of running into one paragraph.
void keepPropertyLines(std::string& markdown) {
  // Expects the title heading to be gone already, so that the properties are the first lines. Line
  // ends are only collected here; nothing changes until the whole block, up to the first blank
  // line, has proved to be properties.
  std::size_t at = 0;
  std::vector<std::size_t> ends;
  while (at < markdown.size()) {
    const auto end = std::min(markdown.find('\n', at), markdown.size());
    std::string_view line = std::string_view(markdown).substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (trimAscii(line).empty()) break;
    const auto colon = line.find(": ");
    // One line that is no "Name: value" leaves the text as it was: no ": " in it, an empty name, a
    // name over 60 bytes, or a first character that Markdown uses for markup.
    if (colon == std::string_view::npos || colon == 0 || colon > 60 ||
        std::string_view("#-*+>|![`").find(line.front()) != std::string_view::npos)
      return;
    // The end is taken before a "\r", so the spaces go in front of the whole CRLF.
    ends.push_back(at + line.size());
    at = end + 1;
  }
  // Two spaces at a line's end are a hard break in Markdown. Inserting from the last line to the
  // first keeps the offsets still to be used valid.
  for (auto end = ends.rbegin(); end != ends.rend(); ++end) markdown.insert(*end, "  ");
}

// The table as note content: the header row in bold, each row's name a link to its page.
std::string tableContent(const Database& database, const std::map<fs::path, std::string>& ids,
                         std::vector<std::string>& losses) {
  if (database.table.empty()) return {};
  // The widest row sets the number of columns; shorter rows are filled up with empty cells.
  std::size_t width = 0;
  for (const auto& row : database.table) width = std::max(width, row.size());
  std::map<std::string, std::string> links;  // href -> note id
  std::string html = "<html><body><table>";
  for (std::size_t r = 0; r < database.table.size(); ++r) {
    const auto& row = database.table[r];
    html += "<tr>";
    for (std::size_t c = 0; c < width; ++c) {
      const std::string cell = c < row.size() ? cellMarkup(row[c]) : std::string();
      std::string inside = cell;
      if (r == 0 && !cell.empty()) {
        inside = "<b>" + cell + "</b>";
      } else if (r > 0 && c == 0 && database.rowPages[r - 1]) {
        // The ids are empty when the export had no pages, and the name then stays plain text.
        if (auto id = ids.find(*database.rowPages[r - 1]); id != ids.end()) {
          // A made-up href such as "row:2" stands for the page and is resolved by the hook below,
          // so no file path has to be escaped into the HTML.
          const std::string href = "row:" + std::to_string(r);
          links.emplace(href, id->second);
          inside = "<a href=\"" + href + "\">" + cell + "</a>";
        }
      }
      html += (r == 0 ? "<th>" : "<td>") + inside + (r == 0 ? "</th>" : "</td>");
    }
    html += "</tr>";
  }
  html += "</table></body></html>";
  ContentHooks hooks;
  hooks.noteLink = [&](std::string_view href) -> std::optional<std::string> {
    if (auto found = links.find(std::string(href)); found != links.end()) return found->second;
    return std::nullopt;
  };
  const XmlDoc doc = parseHtml(html);
  // The body belongs to the parsed document, so doc has to live until the conversion is done.
  const xmlNode* body = bodyOf(doc);
  return body ? htmlToContent(body, hooks, losses) : std::string();
}

// Extensions are given in lower case with their dot. Stops at the first match; a walk that fails
// before one answers false.
bool holdsFileNamed(const fs::path& root, std::initializer_list<std::string_view> extensions) {
  std::error_code ec, entryEc;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string ext = lowerExtension(it->path());
    if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end() &&
        it->is_regular_file(entryEc))
      return true;
  }
  return false;
}

// A large workspace comes as a zip of zips ("Export-…-Part-1.zip", "-Part-2"):
// each part is unpacked into the same tree, and counts against the same limits.
Result<void> unpackParts(const fs::path& zip, const fs::path& root, const UnpackLimits& limits,
                         Unpacked& done, const ImportSink& sink) {
  // With pages or tables already in the tree, a zip among them is left alone and not unpacked as a
  // part.
  if (holdsFileNamed(root, {".md", ".csv"})) return {};
  std::vector<fs::path> parts;
  std::error_code ec, entryEc;
  // The parts are listed before the first is unpacked, because unpacking writes into this same
  // folder. A zip that comes out of a part is therefore not opened in turn.
  for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (!it->is_symlink(entryEc) && it->is_regular_file(entryEc) &&
        lowerExtension(it->path()) == ".zip")
      parts.push_back(it->path());
  // Directory order is not defined; sorting makes the parts unpack in the order of their names.
  std::sort(parts.begin(), parts.end());
  for (const auto& part : parts) {
    if (auto unpacked = unpackZip(part, root, limits, done, sink.progress, sink.cancelled);
        !unpacked) {
      if (sink.isCancelled()) return kImportCancelled;
      return Error{zip.filename().string() + ": " + unpacked.error().message};
    }
    // The part's bytes are in the tree now; its own file goes.
    const auto size = fs::file_size(part, ec);
    // Takes the part's own size off the count, as its contents are counted now. The min keeps the
    // unsigned count from wrapping below zero, and an unknown size takes off nothing.
    done.bytes -= std::min(done.bytes, ec ? 0 : size);
    fs::remove(part, ec);
  }
  return {};
}

}  // namespace

// Cuts the last 33 characters, the space and the id. A name that would be blank without them is
// kept whole, so a title made from it does not end up empty.
std::string withoutNotionId(std::string_view name) {
  if (!hasNotionId(name)) return std::string(name);
  const std::string_view rest = trimAscii(name.substr(0, name.size() - 33));
  return rest.empty() ? std::string(name) : std::string(rest);
}

// Goes through the text once, with "quoted" telling whether commas and line ends belong to the
// field. Outside quotes a lone "\r" ends a row as well, and a quote in the middle of a field is an
// ordinary character.
std::vector<std::vector<std::string>> csvRows(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, fieldStarted = false;
  const auto endRow = [&] {
    row.push_back(std::move(field));
    field.clear();
    // A blank line would be a row of one empty field and is dropped; "a," has two fields and
    // stays.
    if (!(row.size() == 1 && row[0].empty())) rows.push_back(std::move(row));
    row.clear();
    fieldStarted = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // Two quotes inside a quoted field stand for one, and the second is skipped: "say ""hi"""
        // between its outer quotes reads as say "hi".
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
      fieldStarted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      fieldStarted = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  // The last row may have no line end. An unclosed quote runs to the end of the text, and what it
  // collected is kept.
  if (fieldStarted || !field.empty() || !row.empty()) endRow();
  return rows;
}

Result<bool> looksLikeNotionExport(const fs::path& zip) {
  CV_ASSIGN(names, zipEntryNames(zip, kEntriesLookedAt));
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    // A large workspace's parts: "Export-<uuid>-Part-1.zip".
    const std::string lower = lowerAscii(name);
    // A part has to lie at the top of the zip, as unpackParts looks for parts only there.
    const bool part = lower.starts_with("export-") && lower.ends_with(".zip") &&
                      lower.find("-part-") != std::string::npos &&
                      lower.find('/') == std::string::npos;
    return part || isNotionName(fs::path(name));
  });
}

namespace {

Result<std::size_t> readExport(const fs::path& zip, const ImportSink& sink,
                               const UnpackLimits& limits) {
  // Has to outlive everything below, since root refers to its path and the folder goes with it.
  CV_ASSIGN(temp, TempFolder::make("corvella-notion-"));
  const fs::path& root = temp.path();
  Unpacked done;
  CV_TRY(unpackZip(zip, root, limits, done, sink.progress, sink.cancelled));
  CV_TRY(unpackParts(zip, root, limits, done, sink));

  VaultOptions options;
  options.shownName = [](const std::string& name) { return withoutNotionId(name); };
  // Takes the heading out of the text, which is what lets keepPropertyLines find the properties at
  // the very start.
  options.titleFromHeading = true;
  options.inlineTags = false;
  options.adjustMarkdown = keepPropertyLines;
  std::vector<Database> databases = findDatabases(root);
  for (auto& database : databases) {
    readDatabase(root, database, options.moreTags);
    options.moreNotes.emplace(database.csv, database.id);
    // Registers the name without "_all" too, so that a link to either CSV leads to the same note.
    options.moreNotes.emplace(database.rows.string() + ".csv", database.id);
  }
  std::map<fs::path, std::string> ids;
  // Copies the map, because the tables need it after readVault and its index are gone.
  options.idsKnown = [&](const std::map<fs::path, std::string>& known) { ids = known; };

  std::size_t count = 0;
  // readVault answers an error for a folder without Markdown, so an export of tables alone must
  // not reach it.
  if (holdsFileNamed(root, {".md"})) {
    CV_ASSIGN(pages, readVault(root, sink, options));
    count = pages;
  }
  for (auto& database : databases) {
    if (sink.isCancelled()) return kImportCancelled;
    ImportedNote note;
    note.id = database.id;
    // Named after the rows' folder and not the CSV, whose stem may end in "_all".
    note.title = withoutNotionId(database.rows.filename().string());
    for (const auto& part : database.csv.parent_path())
      note.folder.push_back(withoutNotionId(part.string()));
    // Moved in first, since tableContent adds its own losses to the same list.
    note.losses = std::move(database.losses);
    note.content = tableContent(database, ids, note.losses);
    // Copied because the note is moved into the sink before the error message may need its title.
    const std::string title = note.title;
    if (auto stored = sink.note(std::move(note)); !stored)
      return Error{database.csv.string() + ": note \"" + title + "\": " + stored.error().message};
    ++count;
  }
  if (count == 0) return Error{zip.filename().string() + ": holds no Notion page or database"};
  return count;
}

}  // namespace

Result<std::size_t> readNotionExport(const fs::path& zip, const ImportSink& sink,
                                     const UnpackLimits& limits) {
  // The temporary folder goes as the exception leaves readExport.
  try {
    return readExport(zip, sink, limits);
  } catch (const std::exception& e) {
    return Error{zip.filename().string() + ": " + e.what()};
  }
}

}  // namespace corvella
