// Feeds the board file reader arbitrary bytes and imports whatever it accepts
// into a real database file, then checks what every import must leave behind.
//
// The whole input is the file's text. Every input starts from the same board
// "b0" with column "c1", task "t1", note "n1" and folder "f1", so that files
// which reuse those ids must still leave them alone, and a crash reproduces alone.
//
// After each input:
//   - a file the reader accepts always imports as exactly one new board, named
//     from the file or "Imported board";
//   - every stored row has a fresh id under the local user, and the counts
//     agree with the rows that appeared;
//   - every imported task sits in a column of the imported board and links
//     to nothing or to a note of the same import; imported notes are in no folder;
//   - the rows that were there before are unchanged;
//   - the new board reads back and exports to a file the reader accepts;
//   - SQLite's integrity check and both full-text indexes pass.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "board_export/board_file.h"
#include "board_export/board_import.h"
#include "board_export/board_read.h"
#include "core/data_dir.h"
#include "core/text.h"
#include "db/open_db.h"
#include "fuzz_support.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kReset = R"sql(
DELETE FROM notes; DELETE FROM note_versions; DELETE FROM folders; DELETE FROM tasks;
DELETE FROM kanban_boards; DELETE FROM kanban_columns; DELETE FROM reminders;
INSERT INTO folders (id, name, user_id, created_at) VALUES
  ('f1', 'Work', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z');
INSERT INTO notes (id, title, content, user_id, created_at, folder_id) VALUES
  ('n1', 'Brief', 'linked', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z',
   'f1');
INSERT INTO kanban_boards (id, name, user_id, created_at) VALUES
  ('b0', 'Board', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z');
INSERT INTO kanban_columns (id, name, position, user_id, is_default, board_id, created_at)
  VALUES ('c1', 'To do', 0, '00000000-0000-4000-8000-000000000001', 1, 'b0',
          '2026-03-01T09:00:00Z');
INSERT INTO tasks (id, text, user_id, created_at, column_id, linked_note_id) VALUES
  ('t1', 'Write', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z', 'c1', 'n1');
)sql";

// The rows above, as one text each; nothing an import does may change them.
constexpr const char* kOldRows = R"sql(
SELECT id || name || board_id || user_id FROM kanban_columns WHERE id = 'c1'
UNION ALL SELECT id || column_id || linked_note_id || text FROM tasks WHERE id = 't1'
UNION ALL SELECT id || folder_id || title || content FROM notes WHERE id = 'n1'
UNION ALL SELECT id || name FROM kanban_boards WHERE id = 'b0'
UNION ALL SELECT id || name FROM folders WHERE id = 'f1'
)sql";
constexpr std::string_view kOldRowsText =
    "c1To dob000000000-0000-4000-8000-000000000001|t1c1n1Write|"
    "n1f1Brieflinked|b0Board|f1Work|";

// Ids of rows the import added (every table it writes, without the rows above).
constexpr const char* kNewIds = R"sql(
SELECT id FROM kanban_boards WHERE id <> 'b0'
UNION ALL SELECT id FROM kanban_columns WHERE id <> 'c1'
UNION ALL SELECT id FROM tasks WHERE id <> 't1'
UNION ALL SELECT id FROM notes WHERE id <> 'n1'
)sql";

corvella::fuzz::Harness* harness = nullptr;

using corvella::fuzz::fail;
using corvella::fuzz::scalar;

void reset(corvella::Database& db) { corvella::fuzz::resetTables(db, kReset); }

// The first column of every row, NULL read as "<null>".
std::vector<std::string> texts(corvella::Database& db, const std::string& sql,
                               const corvella::SqlArgs& args = {}) {
  auto rows = db.query(sql, args);
  if (!rows) fail(sql.c_str(), rows.error().message);
  std::vector<std::string> out;
  for (;;) {
    auto more = rows->step();
    if (!more) fail(sql.c_str(), more.error().message);
    if (!*more) return out;
    out.emplace_back(rows->columnIsNull(0) ? "<null>" : std::string(rows->columnText(0)));
  }
}

void expectCount(corvella::Database& db, const char* what, const std::string& sql,
                 std::int64_t expected, const corvella::SqlArgs& args = {}) {
  const std::int64_t n = scalar(db, sql, args);
  if (n != expected)
    fail(what, std::to_string(n) + " where " + std::to_string(expected) + " were expected");
}

// Every text id the file carries, which no stored row may reuse.
std::set<std::string> fileIds(const corvella::BoardFile& file) {
  std::set<std::string> ids;
  auto add = [&ids](const Json& row) {
    if (auto id = row.find("id"); id != row.end() && id->is_string())
      ids.insert(id->get<std::string>());
  };
  add(file.board);
  for (const auto* rows : {&file.columns, &file.tasks, &file.notes})
    for (const Json& row : *rows) add(row);
  return ids;
}

std::string expectedName(const Json& board) {
  auto name = board.find("name");
  if (name == board.end() || !name->is_string()) return "Imported board";
  const auto& text = name->get_ref<const std::string&>();
  return !corvella::isBlank(text) ? text : "Imported board";
}

void checkImport(corvella::Database& db, const corvella::BoardFile& file,
                 const corvella::BoardImport& got) {
  const std::string& board = got.boardId;
  const std::string user = corvella::kLocalUserId;
  if (got.boardName != expectedName(file.board)) fail("board name", got.boardName);
  expectCount(db, "boards", "SELECT count(*) FROM kanban_boards", 2);
  expectCount(db, "the new board",
              "SELECT count(*) FROM kanban_boards WHERE id = ? AND name = ? "
              "AND user_id = ?",
              1, {board, got.boardName, user});

  expectCount(db, "columns", "SELECT count(*) FROM kanban_columns", 1 + got.columns);
  expectCount(db, "columns of the board",
              "SELECT count(*) FROM kanban_columns WHERE board_id = ? "
              "AND user_id = ?",
              got.columns, {board, user});
  expectCount(db, "notes", "SELECT count(*) FROM notes", 1 + got.notes);
  expectCount(db, "new notes",
              "SELECT count(*) FROM notes WHERE id <> 'n1' AND user_id = ? AND "
              "folder_id IS NULL",
              got.notes, {user});
  expectCount(db, "tasks", "SELECT count(*) FROM tasks", 1 + got.tasks);
  expectCount(db, "tasks in the board's columns",
              "SELECT count(*) FROM tasks WHERE id <> 't1' AND user_id = ? AND column_id IN "
              "(SELECT id FROM kanban_columns WHERE board_id = ?)",
              got.tasks, {user, board});
  expectCount(
      db, "links outside the import",
      "SELECT count(*) FROM tasks WHERE id <> 't1' AND linked_note_id IS NOT NULL AND "
      "linked_note_id <> '' AND linked_note_id NOT IN (SELECT id FROM notes WHERE id <> 'n1')",
      0);

  std::string old;
  for (const std::string& row : texts(db, kOldRows)) old += row + "|";
  if (old != kOldRowsText) fail("earlier rows changed", old);
  const std::set<std::string> reused = fileIds(file);
  for (const std::string& id : texts(db, kNewIds))
    if (reused.contains(id)) fail("id taken from the file", id);
}

// The imported board reads back, encodes and reads again as a board file.
void checkExport(corvella::Database& db, const corvella::BoardImport& got) {
  auto read = corvella::readBoard(db, got.boardId);
  if (!read) fail("read the new board", read.error().message);
  auto text = corvella::encodeBoardFile("2026-03-10T12:00:00Z", *read);
  if (!text) fail("encode the new board", text.error().message);
  auto again = corvella::parseBoardFile(*text);
  if (!again) fail("export refused by the reader", *text);
  if (static_cast<int>(again->columns.size()) != got.columns) fail("exported columns", *text);
}

using corvella::fuzz::checkDatabase;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  harness = corvella::fuzz::openHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  corvella::Database& db = *harness->db;
  reset(db);

  auto file = corvella::parseBoardFile(text);
  if (!file) {
    if (file.error().message.empty()) fail("empty error message", "");
    checkDatabase(db);
    return 0;
  }
  auto got = corvella::importBoard(db, harness->clock, *file);
  if (!got) fail("import refused a board file", got.error().message);
  if (harness->verbose)
    std::fprintf(stderr, "board %s \"%s\": %d columns, %d tasks, %d notes\n", got->boardId.c_str(),
                 got->boardName.c_str(), got->columns, got->tasks, got->notes);
  checkImport(db, *file, *got);
  checkExport(db, *got);
  checkDatabase(db);
  return 0;
}
