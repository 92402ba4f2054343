#pragma once

#include <filesystem>
#include <string>

#include "app/app.h"
#include "backup/json_backup.h"
#include "core/result.h"
#include "db/database.h"

namespace corvella {

// Bound operations: each answers the empty text on success or cancel, "not
// ready" without a window, otherwise "export failed: ..." / "import failed: ...".
// Success shows a toast; an import also sends "data-imported".
std::string ExportMarkdownDialog(App& app);
std::string ImportMarkdownDialog(App& app);

// Writes every note's stored content unchanged to "<title>.md" in the folder,
// replacing files of the same name. Answers the number of files written; it
// fails when the notes cannot be read, or when there are notes and not one
// file could be written (with the first cause). Progress counts the notes.
Result<int> exportMarkdown(Database& db, const Clock& clock, const std::filesystem::path& folder,
                           const ExchangeProgress& progress = {});

// Stores each Markdown or text file of the folder (up to 5 MiB; links are
// not followed) as a new note titled after the file. Answers the number of
// notes stored; unreadable files and failed inserts are skipped.
// All in one transaction: a stopped import stores none of them, and a
// transaction that cannot be committed fails the import.
// Progress counts the files read; it finishes with the notes stored.
Result<int> importMarkdown(Database& db, const Clock& clock, const std::filesystem::path& folder,
                           const ExchangeProgress& progress = {});

// What the dialogs and the command line do once the folder is chosen; errors
// carry the dialogs' full texts. The import sends "data-imported".
Result<int> exportMarkdownFolder(App& app, const std::filesystem::path& folder,
                                 const ExchangeProgress& progress = {});
Result<int> importMarkdownFolder(App& app, const std::filesystem::path& folder,
                                 const ExchangeProgress& progress = {});

}  // namespace corvella
