#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"
#include "dbapi/bulk_write.h"
#include "import/import_report.h"
#include "import/imported_note.h"

#include <nlohmann/json.hpp>

namespace corvella {

// Stores what a source yields, all in one transaction: every note, folder,
// attachment and reminder of the import, or none. Rows go through the query
// bridge, so ids, owner, stamps, the full-text index and the sync recorder
// see them as any other write. Attachment files are written under temporary
// names and take their real ones only when the import commits; an import
// that is dropped (an error, Cancel) leaves neither rows nor files.
class ImportWriter {
  using Json = nlohmann::json;

 public:
  // `topFolder` holds everything imported; empty puts the source's folders at the top level.
  static Result<std::unique_ptr<ImportWriter>> begin(Database& db, const Clock& clock, std::string source,
                                                     std::string topFolder);
  ~ImportWriter();
  ImportWriter(const ImportWriter&) = delete;
  ImportWriter& operator=(const ImportWriter&) = delete;

  Result<void> add(ImportedNote note);
  void remark(std::string sentence) { report_.remarks.push_back(std::move(sentence)); }
  std::size_t notesAdded() const { return report_.notes; }

  // Commits; the report of what was stored.
  Result<ImportReport> commit();

 private:
  ImportWriter(Database& db, const Clock& clock, Transaction tx, BulkWrite bulk, std::string source,
               std::string topFolder, std::filesystem::path attachments);
  Result<std::string> folderFor(std::vector<std::string> path, ImportedNote& note);
  Result<std::vector<std::string>> storeAttachments(ImportedNote& note);
  void noteIfSeenBefore(const ImportedNote& note);
  Result<void> storePending(const char* table, Json::array_t& rows, std::vector<std::string>& titles);
  Result<void> writePending();
  Result<void> indexNewNotes();
  void dropFiles();
  std::filesystem::path temporaryFile(const std::string& name) const;

  Database& db_;
  const Clock& clock_;
  std::optional<Transaction> tx_;
  std::optional<BulkWrite> bulk_;
  std::string topFolder_;
  std::filesystem::path attachmentsDir_;
  bool notesHaveTags_;
  std::map<std::vector<std::string>, std::string> folders_;
  // Rows wait here and go in a batch at a time: every write is a savepoint,
  // and the full-text index writes out its pending terms at each one, so a
  // write per note made a segment per note for merges to rewrite.
  Json::array_t pendingNotes_, pendingReminders_;
  std::vector<std::string> pendingNoteTitles_, pendingReminderTitles_;
  std::size_t pendingBytes_ = 0;
  // The notes' highest rowid already in the full-text index, while the import feeds it.
  std::optional<std::int64_t> indexedUpTo_;
  // The attachments' names; each is written as temporaryFile(name) until the commit.
  // Names, not paths: a path holds its parts too, several hundred bytes an attachment.
  std::vector<std::string> files_;
  std::size_t checkedForRepeat_ = 0;
  std::size_t seenBefore_ = 0;
  ImportReport report_;
};

// Where imported folders stop nesting: deeper ones join the third level's name.
inline constexpr std::size_t kImportFolderDepth = 3;

}  // namespace corvella
