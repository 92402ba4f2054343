#include "backup/markdown.h"

#include "backup/collect_table.h"
#include "backup/markdown_names.h"
#include "backup/markdown_sources.h"
#include "exchange/toast.h"
#include "core/data_dir.h"
#include "core/text.h"
#include "dbapi/bridge.h"
#include "dbapi/bulk_write.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// A member that is missing, null or not a string gives the empty text, so a row never fails an
// export here.
std::string textOf(const Json& row, const char* member) {
  auto it = row.find(member);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Stores the notes in one savepoint with multi-row statements; when that
// fails, note by note, so a note that cannot be stored only skips itself.
// Answers how many were stored.
int storeNotes(QueryBridge& bridge, Json::array_t notes) {
  if (notes.empty()) return 0;
  Json::array_t kept = notes;  // storeRows takes the texts out of the rows it is given
  if (auto stored = bridge.storeRows("notes", std::move(notes), false)) return static_cast<int>(*stored);
  int stored = 0;
  // Each success adds 1 and each failure 0, so the sum is the number of notes stored.
  for (Json& note : kept) stored += bridge.storeRows("notes", {std::move(note)}, false).ok();
  return stored;
}

}  // namespace

Result<int> exportMarkdown(Database& db, const Clock& clock, const fs::path& folder,
                           const ExchangeProgress& progress) {
  QueryBridge bridge(db, clock);
  CV_ASSIGN(notes, collectTable(bridge, "notes"));
  ExportNames names;
  int written = 0;
  std::optional<Error> firstFailure;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0 && i % kProgressEvery == 0) progress.report("notes", i, notes.size());
    const Json& note = notes[i];
    const fs::path file = folder / (names.next(textOf(note, "title")) + ".md");
    auto done = writeFile(file, textOf(note, "content"), fs::perms(0644));
    if (done)
      ++written;
    else if (!firstFailure)
      firstFailure = done.error();
  }
  // Notes and not one file: nothing was exported, whatever the count says.
  if (written == 0 && firstFailure) return *firstFailure;
  progress.finish(static_cast<std::size_t>(written), notes.size());
  return written;
}

Result<int> importMarkdown(Database& db, const Clock& clock, const fs::path& folder,
                           const ExchangeProgress& progress) {
  QueryBridge bridge(db, clock);
  const auto sources = markdownSources(folder);
  // One transaction for the folder: a stopped import leaves no part of it.
  CV_ASSIGN(tx, db.begin());
  CV_ASSIGN(bulk, BulkWrite::start(db, fullTextIndexOf("notes")));
  int stored = 0;
  Json::array_t batch;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const fs::path& file = sources[i];
    if (i > 0 && i % kProgressEvery == 0) {
      stored += storeNotes(bridge, std::move(batch));
      batch.clear();
      progress.report("files", i, sources.size());
    }
    std::error_code ec;
    // Listed as a plain file; checked again, as it may have become a link since.
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular) continue;
    const auto size = fs::file_size(file, ec);
    if (ec || size > kMaxMarkdownFileBytes) continue;  // checked before reading a large file
    auto text = readFile(file);
    if (!text || text->size() > kMaxMarkdownFileBytes) continue;
    // Text that is not UTF-8 has its bad bytes stored as U+FFFD.
    batch.push_back(Json{{"title", validUtf8(titleFromFileName(file.filename().string()))},
                         {"content", validUtf8(std::move(*text))},
                         {"pinned", false}});
  }
  stored += storeNotes(bridge, std::move(batch));
  if (auto finished = bulk.finish(); !finished) return wrap("store notes: ", finished.error());
  // A commit that fails (a full disk) stores nothing: that is no import of zero notes.
  if (auto committed = tx.commit(); !committed) return wrap("store notes: ", committed.error());
  progress.finish(static_cast<std::size_t>(stored), sources.size());
  return stored;
}

Result<int> exportMarkdownFolder(App& app, const fs::path& folder,
                                 const ExchangeProgress& progress) {
  auto db = app.waitForDatabase();
  if (!db) return Error{"export failed: " + db.error().message};
  auto written = exportMarkdown(**db, app.clock(), folder, progress);
  if (!written) return Error{"export failed: " + written.error().message};
  return written;
}

Result<int> importMarkdownFolder(App& app, const fs::path& folder,
                                 const ExchangeProgress& progress) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Error{"import failed: " + folder.string() + ": not a folder"};
  auto db = app.waitForDatabase();
  if (!db) return Error{"import failed: " + db.error().message};
  auto stored = importMarkdown(**db, app.clock(), folder, progress);
  if (!stored) return Error{"import failed: " + stored.error().message};
  app.emit("data-imported");
  return stored;
}

std::string ExportMarkdownDialog(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  const std::string folder = shell->folderDialog({"Choose folder for Markdown export", "", {}});
  if (folder.empty()) return "";
  auto written = exportMarkdownFolder(app, folder, windowProgress(app, "export-markdown"));
  if (!written) return written.error().message;
  exchangeToast(app, "Exported " + std::to_string(*written) + " notes to Markdown");
  return "";
}

std::string ImportMarkdownDialog(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  const std::string folder = shell->folderDialog({"Choose folder with Markdown files", "", {}});
  if (folder.empty()) return "";
  auto stored = importMarkdownFolder(app, folder, windowProgress(app, "import-markdown"));
  if (!stored) return stored.error().message;
  exchangeToast(app, "Imported " + std::to_string(*stored) + " notes from Markdown");
  return "";
}

}  // namespace corvella
