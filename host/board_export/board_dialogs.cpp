/*
 * Carries one kanban board between the database and a JSON file the user picks. Export reads the
 * board before it opens the save dialog, because the suggested file name needs the board's name;
 * import reads and parses the chosen file before it asks for the database, so a bad file is turned
 * down with nothing stored. Each failing step returns at once with its message.
 */
#include "board_export/board_dialogs.h"

#include "board_export/board_import.h"
#include "board_export/board_read.h"
#include "core/data_dir.h"
#include "exchange/progress.h"
#include "exchange/toast.h"

namespace corvella {
namespace fs = std::filesystem;

namespace {

const FileFilter kBoardFilter{"JSON board export", {"*.json"}};

}  // namespace

std::string ExportBoardDialog(App& app, const std::string& boardId) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  if (boardId.empty()) return "no board selected";
  auto db = app.waitForDatabase();
  if (!db) return "export failed: " + db.error().message;
  auto file = readBoard(**db, boardId);
  if (!file) return "export failed: " + file.error().message;

  auto named = file->board.find("name");
  const std::string name =
      named != file->board.end() && named->is_string() ? named->get<std::string>() : "";
  const std::string path = shell->saveFileDialog(
      {"Export board", suggestedBoardFileName(name, app.clock().now()), {kBoardFilter}});
  // A cancelled dialog gives an empty path and answers like success, only without the toast.
  if (path.empty()) return "";
  // The clock is read again here, so the time in the file is that of the save, not of the dialog's
  // opening.
  auto text = encodeBoardFile(formatISO(app.clock().now()), *file);
  if (!text) return "export failed: " + text.error().message;
  if (auto written = writeFile(path, *text, fs::perms(0644)); !written)
    return "export failed: " + written.error().message;
  exchangeToast(app, "Board exported: " + fs::path(path).filename().string());
  return "";
}

std::string ImportBoardDialog(App& app) {
  Shell* shell = app.ctx();
  if (!shell) return "not ready";
  const std::string path = shell->openFileDialog({"Import board", "", {kBoardFilter}});
  if (path.empty()) return "";

  auto text = readFile(path);
  if (!text) return "import failed: " + text.error().message;
  auto file = parseBoardFile(*text);
  if (!file) return "import failed: " + file.error().message;
  auto db = app.waitForDatabase();
  if (!db) return "import failed: " + db.error().message;
  // The board goes in as one transaction: the window hears when it starts and when it is stored.
  const ExchangeProgress progress = windowProgress(app, "import-board");
  // Taken now because the import below moves the file's rows away.
  const std::size_t taskCount = file->tasks.size();
  progress.report("tasks", 0, taskCount);
  auto imported = importBoard(**db, app.clock(), std::move(*file));
  if (!imported) return "import failed: " + imported.error().message;
  // Tasks that were not stored make the two numbers differ: 10 in the file with 2 left out
  // finishes as 8 of 10.
  progress.finish(static_cast<std::size_t>(imported->tasks), taskCount);

  exchangeToast(app, "Board \"" + imported->boardName +
                         "\" imported: " + std::to_string(imported->columns) + " columns, " +
                         std::to_string(imported->tasks) + " tasks, " +
                         std::to_string(imported->notes) + " notes");
  app.emit("board-imported", imported->boardId);
  return "";
}

}  // namespace corvella
