#include "import/import_writer.h"

#include <algorithm>
#include <system_error>

#include "attachments/attachments.h"
#include "attachments/remote_image.h"
#include "core/data_dir.h"
#include "core/text.h"
#include "core/uuid.h"
#include "dbapi/bridge.h"
#include "dbapi/registry.h"
#include "db/schema.h"
#include "import/import_tags.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The notes compared with what is stored to tell an import made twice.
constexpr std::size_t kRepeatSample = 20;
// Notes written at once, and indexed at once: enough that each write's
// overhead is shared, few enough that the full-text index's pending terms
// stay small whatever the export's size.
constexpr std::size_t kNotesPerWrite = 500;
constexpr std::size_t kBytesPerWrite = 4 << 20;
// Below this, rowids are handed out in order (SQLite picks random ones only at the top).
constexpr std::int64_t kRowidsForRanges = std::int64_t(1) << 62;
// The page cache while importing (negative: KiB).
constexpr std::int64_t kImportCacheKiB = -8192;

std::string titleOf(const ImportedNote& note) { return isBlank(note.title) ? std::string("Untitled") : note.title; }

std::string extensionFor(const ImportedAttachment& file) {
  const auto dot = file.fileName.rfind('.');
  if (dot != std::string::npos && dot + 1 < file.fileName.size()) return cleanExtension(file.fileName.substr(dot + 1));
  const auto slash = file.mime.find('/');
  return cleanExtension(slash == std::string::npos ? std::string() : file.mime.substr(slash + 1));
}

// Puts the stored files' paths where the markers are. A file that was not
// stored takes its element with it: an image goes, a file link leaves its text.
std::string placeAttachments(std::string content, const std::vector<std::string>& paths) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string marker = attachmentMarker(i);
    for (auto at = content.find(marker); at != std::string::npos; at = content.find(marker, at)) {
      if (!paths[i].empty()) {
        content.replace(at, marker.size(), paths[i]);
        at += paths[i].size();
        continue;
      }
      const auto start = content.rfind('<', at);
      const auto end = content.find('>', at);
      if (start == std::string::npos || end == std::string::npos) {
        content.erase(at, marker.size());
        continue;
      }
      const bool isLink = content.compare(start, 2, "<a") == 0;
      content.erase(start, end + 1 - start);
      at = start;
      if (isLink) {
        const auto closing = content.find("</a>", at);
        if (closing != std::string::npos) content.erase(closing, 4);
      }
    }
  }
  return content;
}

}  // namespace

Result<std::unique_ptr<ImportWriter>> ImportWriter::begin(Database& db, const Clock& clock, std::string source,
                                                          std::string topFolder) {
  CV_ASSIGN(attachments, attachmentsDir());
  CV_ASSIGN(tx, db.begin());
  CV_ASSIGN(bulk, BulkWrite::start(db, fullTextIndexOf("notes")));
  // The bulk write's page cache would grow with the export up to its cap; a
  // small one keeps the import's memory flat for the few percent it costs.
  CV_TRY(db.exec("PRAGMA cache_size = " + std::to_string(kImportCacheKiB)));
  std::unique_ptr<ImportWriter> writer(new ImportWriter(db, clock, std::move(tx), std::move(bulk), std::move(source),
                                                        std::move(topFolder), std::move(attachments)));
  // New notes take rowids above every stored one, so the index can be fed
  // each batch's rows by range instead of row by row through the triggers
  // (the import's transaction puts the triggers back, or its rollback does).
  CV_ASSIGN(top, db.scalar("SELECT coalesce(max(rowid), 0) FROM notes"));
  if (fullTextIndexOf("notes") && top < kRowidsForRanges) {
    CV_TRY(pauseIndex(db, "notes"));
    writer->indexedUpTo_ = top;
  }
  return writer;
}

ImportWriter::ImportWriter(Database& db, const Clock& clock, Transaction tx, BulkWrite bulk, std::string source,
                           std::string topFolder, fs::path attachments)
    : db_(db),
      clock_(clock),
      tx_(std::move(tx)),
      bulk_(std::move(bulk)),
      topFolder_(std::move(topFolder)),
      attachmentsDir_(std::move(attachments)),
      notesHaveTags_(isAllowedColumn("notes", "tags")) {
  report_.source = std::move(source);
}

ImportWriter::~ImportWriter() {
  // Not committed: the transaction rolls back as it goes; the files go too.
  if (tx_) dropFiles();
}

void ImportWriter::dropFiles() {
  std::error_code ec;
  for (const auto& name : files_) {
    fs::remove(temporaryFile(name), ec);
    fs::remove(attachmentsDir_ / name, ec);
  }
  files_.clear();
}

fs::path ImportWriter::temporaryFile(const std::string& name) const { return attachmentsDir_ / (".import-" + name); }

Result<std::string> ImportWriter::folderFor(std::vector<std::string> path, ImportedNote& note) {
  if (!topFolder_.empty()) path.insert(path.begin(), topFolder_);
  for (auto& name : path)
    if (isBlank(name)) name = "Untitled";
  if (path.size() > kImportFolderDepth) {
    std::string joined = path[kImportFolderDepth - 1];
    for (std::size_t i = kImportFolderDepth; i < path.size(); ++i) joined += " / " + path[i];
    path.resize(kImportFolderDepth);
    path.back() = joined;
    note.losses.push_back("folders deeper than three levels, joined into the third");
  }
  std::string parent;
  QueryBridge bridge(db_, clock_);
  for (std::size_t depth = 1; depth <= path.size(); ++depth) {
    std::vector<std::string> prefix(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth));
    if (auto known = folders_.find(prefix); known != folders_.end()) {
      parent = known->second;
      continue;
    }
    const std::string id = newUUID();
    Json row{{"id", id}, {"name", prefix.back()}, {"position", static_cast<double>(report_.folders)}};
    if (!parent.empty()) row["parent_id"] = parent;
    CV_TRY(bridge.storeRows("folders", {std::move(row)}, false));
    folders_.emplace(std::move(prefix), id);
    ++report_.folders;
    parent = id;
  }
  return parent;
}

Result<std::vector<std::string>> ImportWriter::storeAttachments(ImportedNote& note) {
  std::vector<std::string> paths;
  for (const auto& file : note.attachments) {
    const std::string shown = file.fileName.empty() ? std::string("an attachment") : "\"" + file.fileName + "\"";
    if (file.bytes.size() > kMaxAttachmentBytes) {
      note.losses.push_back(shown + ", larger than 25 MB");
      paths.emplace_back();
      continue;
    }
    std::string extension;
    if (file.mime.starts_with("image/")) {
      extension = imageExtension(file.bytes);
      if (extension.empty())
        // The reader names the file and the note it was handing over.
        return Error{shown + " is said to be an image but is not one"};
    } else {
      extension = extensionFor(file);
    }
    const std::string name = newUUID() + "." + extension;
    const fs::path temporary = temporaryFile(name);
    CV_TRY(writeFile(temporary, file.bytes, fs::perms(0600)));
    files_.push_back(name);
    paths.push_back(std::string(kAttachmentsPrefix) + name);
    ++report_.attachments;
  }
  return paths;
}

void ImportWriter::noteIfSeenBefore(const ImportedNote& note) {
  if (checkedForRepeat_ >= kRepeatSample || note.createdAt.empty()) return;
  ++checkedForRepeat_;
  auto found = db_.scalar("SELECT count(*) FROM notes WHERE title = ?1 AND created_at = ?2 AND is_deleted = 0",
                          {note.title, note.createdAt});
  if (found && *found > 0) ++seenBefore_;
}

Result<void> ImportWriter::add(ImportedNote note) {
  noteIfSeenBefore(note);
  CV_ASSIGN(folderId, folderFor(note.folder, note));
  CV_ASSIGN(paths, storeAttachments(note));
  const std::string id = note.id.empty() ? newUUID() : note.id;
  Json row{{"id", id},
           {"title", validUtf8(note.title)},
           {"content", validUtf8(placeAttachments(std::move(note.content), paths))},
           {"pinned", note.pinned}};
  if (!note.createdAt.empty()) row["created_at"] = note.createdAt;
  row["updated_at"] = note.updatedAt.empty() ? (note.createdAt.empty() ? formatISO(clock_.now()) : note.createdAt)
                                             : note.updatedAt;
  if (!folderId.empty()) row["folder_id"] = folderId;
  const auto tags = importableTags(note.tags, note.losses);
  if (notesHaveTags_) {
    row["tags"] = Json(tags).dump();
  } else if (!tags.empty()) {
    note.losses.push_back("its tags");
  }
  pendingBytes_ += row["content"].get_ref<const std::string&>().size();
  pendingNotes_.push_back(std::move(row));
  pendingNoteTitles_.push_back(titleOf(note));
  for (const auto& reminder : note.reminders) {
    pendingReminders_.push_back(Json{{"text", titleOf(note)}, {"date", reminder.date}, {"time", reminder.time}});
    pendingReminderTitles_.push_back(titleOf(note));
    ++report_.reminders;
  }
  if (pendingNotes_.size() >= kNotesPerWrite || pendingBytes_ >= kBytesPerWrite) CV_TRY(writePending());
  ++report_.notes;
  report_.noteIds.push_back(id);
  for (auto& what : note.losses) report_.losses.push_back({titleOf(note), std::move(what)});
  return {};
}

Result<void> ImportWriter::storePending(const char* table, Json::array_t& rows, std::vector<std::string>& titles) {
  if (rows.empty()) return {};
  QueryBridge bridge(db_, clock_);
  Json::array_t kept = rows;  // storeRows takes the texts out of the rows it is given
  auto stored = bridge.storeRows(table, std::move(rows), false);
  rows.clear();
  if (!stored) {
    // Written one at a time, the row that fails names its note.
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (auto one = bridge.storeRows(table, {std::move(kept[i])}, false); !one)
        return Error{"note \"" + titles[i] + "\": " + one.error().message};
    return stored.error();
  }
  titles.clear();
  return {};
}

Result<void> ImportWriter::indexNewNotes() {
  if (!indexedUpTo_) return {};
  // The same columns the notes' index triggers write.
  CV_TRY(db_.run(std::string("INSERT INTO ") + fullTextIndexOf("notes")->name +
                     "(rowid, title, content, tags) SELECT rowid, title, content, tags FROM notes WHERE rowid > ?1",
                 {*indexedUpTo_}));
  CV_ASSIGN(top, db_.scalar("SELECT coalesce(max(rowid), 0) FROM notes"));
  indexedUpTo_ = top;
  return {};
}

Result<void> ImportWriter::writePending() {
  pendingBytes_ = 0;
  CV_TRY(storePending("notes", pendingNotes_, pendingNoteTitles_));
  CV_TRY(indexNewNotes());
  return storePending("reminders", pendingReminders_, pendingReminderTitles_);
}

Result<ImportReport> ImportWriter::commit() {
  CV_TRY(writePending());
  if (indexedUpTo_) CV_TRY(db_.exec(fullTextIndexOf("notes")->createTriggers));
  if (seenBefore_ > 0 && seenBefore_ * 2 >= checkedForRepeat_)
    remark("These notes were imported before: this import made a second copy of them.");
  CV_TRY(bulk_->finish());
  bulk_.reset();
  std::error_code ec;
  for (const auto& name : files_) {
    fs::rename(temporaryFile(name), attachmentsDir_ / name, ec);
    if (ec) return Error{"store attachment " + name + ": " + ec.message()};
  }
  if (auto committed = tx_->commit(); !committed) return committed.error();
  tx_.reset();
  files_.clear();
  return report_;
}

}  // namespace corvella
