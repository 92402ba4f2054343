/*
 * Builds the vault in two passes over data held in memory. The folder and note rows are loaded
 * first, then each folder gets its path and each exported note its file name, and only after that
 * is any note written, since a link may point at a note that comes later. Attachments are copied
 * on the way, when the Markdown converter calls back with a reference. Such a callback can only
 * answer a link or nothing, so a failed copy is kept aside and ends the export once the conversion
 * returns.
 */
#include "import/vault_writer.h"

#include <yaml-cpp/yaml.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "attachments/attachments.h"
#include "backup/markdown_names.h"
#include "core/data_dir.h"
#include "core/local_time.h"
#include "core/text.h"
#include "exchange/file_names.h"
#include "import/markdown_from_content.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAttachmentsFolder = "attachments";

std::string withoutDotsAndBlanks(std::string name) {
  const auto first = name.find_first_not_of(". ");
  // A name of dots and blanks alone has no first good character, so all of it goes and the result
  // is empty; ". .notes. " becomes "notes".
  name.erase(0, first == std::string::npos ? name.size() : first);
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

// The names given in each folder of the vault, compared without case, as a
// vault reader on a case-blind file system (or its link look-up) would.
class VaultNames {
 public:
  void reserve(const fs::path& dir, std::string_view name) { given_[dir].insert(lowerAscii(name)); }

  // Takes the first free name and claims it. With "Plan" and then "plan" in one folder the files
  // are "Plan.md" and "plan (2).md". The extension is part of the comparison, so a folder "Plan"
  // and a note "Plan.md" can stand side by side.
  std::string next(const fs::path& dir, std::string_view title, std::string_view extension) {
    const std::string base = vaultName(title);
    auto& given = given_[dir];
    std::string name = base + std::string(extension);
    for (int n = 2; given.contains(lowerAscii(name)); ++n) name = base + " (" + std::to_string(n) + ")" + std::string(extension);
    given.insert(lowerAscii(name));
    return name;
  }

 private:
  std::map<fs::path, std::set<std::string>> given_;
};

struct FolderRow {
  std::string name;
  std::string parent;
};

struct NoteRow {
  std::string id, title, content, folder, tags, created, updated;
};

// A null column reads as empty text, so the code below tests only for empty.
std::string textAt(const Statement& row, int column) {
  return row.columnIsNull(column) ? std::string() : std::string(row.columnText(column));
}

std::vector<std::string> tagsOf(const std::string& stored) {
  std::vector<std::string> tags;
  // With exceptions off, text that is not JSON yields a discarded value, which is no array and so
  // means no tags; ["work", 3] gives just "work".
  const auto parsed = nlohmann::json::parse(stored, nullptr, false);
  if (!parsed.is_array()) return tags;
  for (const auto& tag : parsed)
    if (tag.is_string()) tags.push_back(tag.get<std::string>());
  return tags;
}

// Text values are double-quoted so that a title such as "yes" or "Plan: draft" stays a plain
// string in YAML. A note without an updated time gets its created time there.
std::string frontMatter(const NoteRow& note) {
  YAML::Emitter out;
  out << YAML::BeginMap;
  out << YAML::Key << "title" << YAML::Value << YAML::DoubleQuoted << note.title;
  out << YAML::Key << "tags" << YAML::Value << YAML::Flow << YAML::BeginSeq;
  for (const auto& tag : tagsOf(note.tags)) out << YAML::DoubleQuoted << tag;
  out << YAML::EndSeq;
  if (!note.created.empty()) out << YAML::Key << "created" << YAML::Value << YAML::DoubleQuoted << note.created;
  const std::string& updated = note.updated.empty() ? note.created : note.updated;
  if (!updated.empty()) out << YAML::Key << "updated" << YAML::Value << YAML::DoubleQuoted << updated;
  out << YAML::EndMap;
  return "---\n" + std::string(out.c_str()) + "\n---\n";
}

// A file name the content points at under "/attachments/": one plain name,
// or nothing for one that could name a file elsewhere.
std::optional<std::string> attachmentName(std::string_view reference) {
  // Query and fragment are cut off first: "plan.pdf?x=1#p2" names the file "plan.pdf".
  const std::string name(reference.substr(0, reference.find_first_of("?#")));
  if (name.empty() || name.starts_with(".") || name.find_first_of("/\\") != std::string::npos) return std::nullopt;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
  return name;
}

// Both paths are relative to the vault's root. From "Work/Plans" the target "attachments/a.png"
// becomes "../../attachments/a.png", with forward slashes on every platform.
std::string relativeTo(const fs::path& dir, const fs::path& target) {
  return (dir.empty() ? target : target.lexically_relative(dir)).generic_string();
}

class VaultExport {
 public:
  VaultExport(Database& db, fs::path root) : db_(db), root_(std::move(root)) {
    // Claimed before any folder is named, so a top-level folder called "Attachments" becomes
    // "Attachments (2)" and does not mix with the copied files.
    names_.reserve({}, kAttachmentsFolder);
  }

  Result<VaultExportReport> run() {
    CV_TRY(readFolders());
    CV_TRY(readNotes());
    // Goes by the query's order, not the map's order of ids, so among folders of the same name the
    // earlier one keeps the plain name.
    for (const auto& id : folderOrder_) folderPath(id);
    for (const auto& [id, path] : folderPaths_)
      if (auto made = makeDirs(root_ / path); !made) return made.error();
    report_.folders = folderPaths_.size();
    for (auto& note : notes_) {
      // A note whose folder id is unknown gets an empty path and lands at the top.
      const fs::path dir = note.folder.empty() ? fs::path() : folderPath(note.folder);
      files_.emplace(note.id, dir / names_.next(dir, note.title, ".md"));
    }
    for (const auto& note : notes_) CV_TRY(writeNote(note));
    report_.notes = notes_.size();
    return report_;
  }

 private:
  Result<void> readFolders() {
    CV_ASSIGN(rows, db_.query("SELECT id, name, parent_id FROM folders ORDER BY position, created_at, rowid"));
    while (true) {
      CV_ASSIGN(more, rows.step());
      if (!more) break;
      const std::string id = textAt(rows, 0);
      folders_.emplace(id, FolderRow{textAt(rows, 1), textAt(rows, 2)});
      folderOrder_.push_back(id);
    }
    return {};
  }

  Result<void> readNotes() {
    CV_ASSIGN(rows, db_.query("SELECT id, title, content, folder_id, tags, created_at, updated_at, is_deleted, "
                              "is_protected FROM notes ORDER BY created_at, rowid"));
    while (true) {
      CV_ASSIGN(more, rows.step());
      if (!more) break;
      // Trash is tested first, so a note both trashed and protected counts as trashed only.
      if (rows.columnInt(7) != 0) {
        ++report_.trashed;
      } else if (rows.columnInt(8) != 0) {
        ++report_.protectedNotes;
      } else {
        notes_.push_back({textAt(rows, 0), textAt(rows, 1), textAt(rows, 2), textAt(rows, 3), textAt(rows, 4),
                          textAt(rows, 5), textAt(rows, 6)});
      }
    }
    return {};
  }

  // A folder's place in the vault, its parents' first; a folder whose parent
  // is unknown, or that is its own ancestor, sits at the top.
  fs::path folderPath(const std::string& id) {
    if (auto known = folderPaths_.find(id); known != folderPaths_.end()) return known->second;
    const auto folder = folders_.find(id);
    if (folder == folders_.end()) return {};
    fs::path parent;
    // The insert fails when this folder is already being resolved further up the call chain, which
    // ends a loop. If A and B are each other's parent, asking for A goes to B and back to A; that
    // inner call puts A at the top, and B becomes "A/B".
    if (!folder->second.parent.empty() && folders_.contains(folder->second.parent) && visiting_.insert(id).second) {
      parent = folderPath(folder->second.parent);
      visiting_.erase(id);
    }
    // The outer call for A must take the path the inner one stored; naming it again would claim a
    // second name and answer a path that differs from the stored one.
    if (auto known = folderPaths_.find(id); known != folderPaths_.end()) return known->second;  // met again in a loop
    const fs::path path = parent / names_.next(parent, folder->second.name, "");
    folderPaths_.emplace(id, path);
    return path;
  }

  // Answers the link from the note's folder to the copy. Each name is copied, or counted as
  // missing, once, however many notes refer to it; the link is worked out anew because it depends
  // on the note's folder.
  std::optional<std::string> attachment(const fs::path& noteDir, std::string_view reference) {
    const auto name = attachmentName(reference);
    if (!name) return std::nullopt;
    const fs::path target = fs::path(kAttachmentsFolder) / *name;
    if (copied_.contains(*name)) return relativeTo(noteDir, target);
    if (missing_.contains(*name)) return std::nullopt;
    std::error_code ec;
    auto source = attachmentsDir();
    // The status is that of the entry itself, so a symbolic link is not followed and counts as
    // missing, as does a directory.
    if (!source || fs::symlink_status(*source / *name, ec).type() != fs::file_type::regular) {
      missing_.insert(*name);
      ++report_.missingAttachments;
      return std::nullopt;
    }
    // A file that is there but cannot be copied (a full disk) fails the export.
    if (auto made = makeDirs(root_ / kAttachmentsFolder); !made) {
      if (!failure_) failure_ = made.error();
      return std::nullopt;
    }
    if (!fs::copy_file(*source / *name, root_ / target, fs::copy_options::overwrite_existing, ec)) {
      if (!failure_) failure_ = Error{target.generic_string() + ": " + ec.message()};
      return std::nullopt;
    }
    copied_.insert(*name);
    ++report_.attachments;
    return relativeTo(noteDir, target);
  }

  Result<void> writeNote(const NoteRow& note) {
    const fs::path file = files_.at(note.id);
    const fs::path dir = file.parent_path();
    MarkdownLinks links;
    links.note = [&](std::string_view id) -> std::optional<std::string> {
      const auto found = files_.find(std::string(id));
      // Trashed and protected notes have no entry here, so links to them get no target.
      if (found == files_.end()) return std::nullopt;
      return relativeTo(dir, found->second);
    };
    links.attachment = [&](std::string_view reference) { return attachment(dir, reference); };
    const std::string body = markdownFromContent(note.content, links);
    // Must come before the write, so that a note whose attachment failed is not left behind with a
    // broken reference.
    if (failure_) return *failure_;
    const std::string text = frontMatter(note) + (body.empty() ? "" : "\n" + body + "\n");
    if (auto written = writeFile(root_ / file, text, fs::perms(0644)); !written)
      return wrap(file.generic_string() + ": ", written.error());
    // A reader that goes by the file's time sees the note's.
    const std::string& updated = note.updated.empty() ? note.created : note.updated;
    // A time that cannot be parsed leaves the file's own, and an error in setting it does not fail
    // the export.
    if (auto instant = parseRFC3339(updated)) {
      std::error_code ec;
      fs::last_write_time(root_ / file,
                          std::chrono::file_clock::from_sys(
                              std::chrono::time_point_cast<std::chrono::system_clock::duration>(*instant)),
                          ec);
    }
    return {};
  }

  Database& db_;
  fs::path root_;
  VaultNames names_;
  std::map<std::string, FolderRow> folders_;
  std::vector<std::string> folderOrder_;
  // Filled by folderPath as its memory of settled folders; its size is also the reported folder
  // count.
  std::map<std::string, fs::path> folderPaths_;
  std::set<std::string> visiting_;
  std::vector<NoteRow> notes_;
  std::map<std::string, fs::path> files_;  // note id -> its file, relative to the vault
  std::set<std::string> copied_, missing_;
  // The first failure met in a callback; later ones do not replace it.
  std::optional<Error> failure_;
  VaultExportReport report_;
};

}  // namespace

std::string vaultName(std::string_view name) {
  // Trimmed again at the end because markdownBaseName may hand back a name with dots or blanks at
  // its edges. The fallback keeps a note from becoming a file named just ".md".
  std::string safe = withoutDotsAndBlanks(markdownBaseName(withoutDotsAndBlanks(replaceForbidden(name))));
  return safe.empty() ? std::string("Untitled") : safe;
}

Result<VaultExportReport> exportVault(Database& db, const fs::path& folder) {
  std::error_code ec;
  if (fs::exists(folder, ec)) {
    if (!fs::is_directory(folder, ec)) return Error{folder.string() + ": not a folder"};
    // is_empty answers false on an error too, so a folder that cannot be listed is refused.
    if (!fs::is_empty(folder, ec)) return Error{folder.string() + ": not empty (choose a new or empty folder)"};
  }
  if (auto made = makeDirs(folder); !made) return wrap(folder.string() + ": ", made.error());
  return VaultExport(db, folder).run();
}

}  // namespace corvella
