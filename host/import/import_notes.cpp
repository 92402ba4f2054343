/*
 * Picks the reader for an export and runs it against one writer, so that an import is stored whole
 * or not at all. importNotes settles the format, opens the writer, points the sink's note callback
 * at it and calls the matching reader. The commit comes last; an error or a cancel returns before
 * it, and the writer's destructor then discards what was gathered.
 */
#include "import/import_notes.h"

#include <algorithm>

#include "core/text.h"

#include "import/enex_reader.h"
#include "import/import_writer.h"
#include "import/keep_reader.h"
#include "import/notion_reader.h"
#include "import/vault_reader.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

// A path that is not a directory comes back as it is, with no look at its extension or whether it
// exists. In a directory only direct children count, and symbolic links are passed over.
std::vector<fs::path> enexFiles(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return {path};
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(path, ec))
    if (entry.path().extension() == ".enex" && entry.is_regular_file(ec) && !entry.is_symlink(ec))
      out.push_back(entry.path());
  // Directory iteration has no set order; sorting keeps the import order the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// The text ends up as the report's source.
const char* sourceName(ImportFormat format) {
  switch (format) {
    case ImportFormat::Enex: return "Evernote";
    case ImportFormat::Vault: return "Markdown vault";
    case ImportFormat::Keep: return "Google Keep";
    case ImportFormat::Notion: return "Notion";
  }
  return "";
}

// Shows several files as one run of progress, which needs the file reader to count in bytes. With
// files of 300 and 700 bytes, 200 bytes into the second is reported as 500 of 1000. The sink is
// taken by value because its progress callback is replaced here.
Result<void> readEnex(const fs::path& path, ImportSink sink) {
  const auto files = enexFiles(path);
  if (files.empty()) return Error{path.filename().string() + ": holds no .enex file"};
  std::uintmax_t total = 0, before = 0;
  std::error_code ec;
  for (const auto& file : files) total += fs::file_size(file, ec);
  // The caller's callback is kept apart, since the replacement calls it and would otherwise call
  // itself.
  const auto progress = sink.progress;
  for (const auto& file : files) {
    sink.progress = [&](std::size_t done, std::size_t) {
      if (progress) progress(static_cast<std::size_t>(before + done), static_cast<std::size_t>(total));
    };
    CV_TRY(readEnexFile(file, sink));
    // Moves on only once the file is read, so the next file's count starts where this one ended.
    before += fs::file_size(file, ec);
  }
  return {};
}

}  // namespace

std::optional<ImportFormat> importFormatNamed(std::string_view name) {
  if (name == "enex") return ImportFormat::Enex;
  if (name == "vault") return ImportFormat::Vault;
  if (name == "keep") return ImportFormat::Keep;
  if (name == "notion") return ImportFormat::Notion;
  return std::nullopt;
}

Result<ImportFormat> detectImportFormat(const fs::path& path) {
  std::error_code ec;
  const std::string shown = path.filename().string();
  if (!fs::exists(path, ec)) return Error{shown + ": no such file or folder"};
  if (fs::is_regular_file(path, ec)) {
    if (path.extension() == ".enex") return ImportFormat::Enex;
    if (lowerAscii(path.extension().string()) == ".zip") {
      // A .zip is not accepted on its extension alone; its contents have to look like a Notion
      // export.
      CV_ASSIGN(notion, looksLikeNotionExport(path));
      if (notion) return ImportFormat::Notion;
      return Error{shown + ": not a Notion export (no page or database in it carries Notion's ids)"};
    }
    return Error{shown + ": not an export this program reads (an .enex file, a Notion .zip, or a folder)"};
  }
  // The first match wins: a folder with both an .enex file and Markdown notes is read as Enex.
  if (!enexFiles(path).empty()) return ImportFormat::Enex;
  if (looksLikeKeepFolder(path)) return ImportFormat::Keep;
  if (looksLikeVault(path)) return ImportFormat::Vault;
  return Error{shown + ": holds no export this program reads (.enex files, Keep's .json notes, Markdown files)"};
}

Result<ImportReport> importNotes(Database& db, const Clock& clock, const ImportRequest& request,
                                 const ImportSink& follow) {
  ImportFormat format;
  if (request.format) {
    format = *request.format;
  } else {
    CV_ASSIGN(detected, detectImportFormat(request.path));
    format = detected;
  }
  CV_ASSIGN(writer, ImportWriter::begin(db, clock, sourceName(format), request.into));
  ImportSink sink = follow;
  // Replaces whatever note callback the caller gave, while its progress and cancel callbacks stay.
  // The writer is captured by reference, so the sink must not outlive this call.
  sink.note = [&](ImportedNote note) { return writer->add(std::move(note)); };
  switch (format) {
    case ImportFormat::Enex:
      CV_TRY(readEnex(request.path, sink));
      break;
    case ImportFormat::Vault:
      CV_TRY(readVault(request.path, sink));
      break;
    case ImportFormat::Keep: {
      std::size_t trashed = 0;
      CV_TRY(readKeepFolder(request.path, sink, trashed));
      if (trashed > 0)
        writer->remark(std::to_string(trashed) + (trashed == 1 ? " note" : " notes") +
                       " in Keep's trash left out.");
      break;
    }
    case ImportFormat::Notion:
      CV_TRY(readNotionExport(request.path, sink));
      break;
  }
  // Catches a cancel that came after the reader last looked. Past this point a request no longer
  // stops the import.
  if (follow.isCancelled()) return kImportCancelled;
  return writer->commit();
}

}  // namespace corvella
