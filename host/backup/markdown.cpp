#include "backup/markdown.h"

#include "backup/collect_table.h"
#include "backup/markdown_names.h"
#include "backup/markdown_sources.h"
#include "backup/toast.h"
#include "core/data_dir.h"
#include "dbapi/bridge.h"

namespace corvella {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string textOf(const Json& row, const char* member) {
  auto it = row.find(member);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Result<int> exportMarkdown(Database& db, const Clock& clock, const fs::path& folder) {
  QueryBridge bridge(db, clock);
  auto notes = collectTable(bridge, "notes");
  if (!notes) return notes.error();
  ExportNames names;
  int written = 0;
  for (const Json& note : *notes) {
    const fs::path file = folder / (names.next(textOf(note, "title")) + ".md");
    written += writeFile(file, textOf(note, "content"), fs::perms(0644)).ok();
  }
  return written;
}

int importMarkdown(Database& db, const Clock& clock, const fs::path& folder) {
  QueryBridge bridge(db, clock);
  int stored = 0;
  for (const fs::path& file : markdownSources(folder)) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size > kMaxMarkdownFileBytes) continue;  // checked before reading a large file
    auto text = readFile(file);
    if (!text || text->size() > kMaxMarkdownFileBytes) continue;
    const Json note = {{"title", titleFromFileName(file.filename().string())},
                       {"content", std::move(*text)},
                       {"pinned", false}};
    // Text that is not UTF-8 cannot travel as JSON; its bad bytes become U+FFFD.
    stored +=
        bridge.insertRows("notes", note.dump(-1, ' ', false, Json::error_handler_t::replace), false)
            .ok();
  }
  return stored;
}

std::string ExportMarkdownDialog(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  const std::string folder = shell->folderDialog({"Choose folder for Markdown export", "", {}});
  if (folder.empty()) return "";
  auto db = app.waitForDatabase();
  if (!db) return "export failed: " + db.error().message;
  auto written = exportMarkdown(**db, app.clock(), folder);
  if (!written) return "export failed: " + written.error().message;
  exchangeToast(app, "Exported " + std::to_string(*written) + " notes to Markdown");
  return "";
}

std::string ImportMarkdownDialog(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  const std::string folder = shell->folderDialog({"Choose folder with Markdown files", "", {}});
  if (folder.empty()) return "";
  auto db = app.waitForDatabase();
  if (!db) return "import failed: " + db.error().message;
  const int stored = importMarkdown(**db, app.clock(), folder);
  exchangeToast(app, "Imported " + std::to_string(stored) + " notes from Markdown");
  app.emit("data-imported");
  return "";
}

}  // namespace corvella
