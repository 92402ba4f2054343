// Feeds the JSON backup reader arbitrary bytes and imports whatever it accepts
// into a real database file, then checks what every import must leave behind.
//
// The whole input is the file's text. Every input starts from the same rows,
// one per backup table with short ids ("n1", "f1", ...), so that files which
// reuse those ids exercise the merge and a crash reproduces alone.
//
// After each input:
//   - a file the reader refuses is refused by the import with its fixed text;
//     any other failure names a backup table and a cause;
//   - a successful import counts exactly the rows of the backup tables, and
//     every row with a text id is stored under the local user;
//   - what was stored exports, and that export imports back without change;
//   - SQLite's integrity check and both full-text indexes pass.
#include <algorithm>
#include <cstdint>

#include "fuzz_support.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "backup/backup_file.h"
#include "backup/json_backup.h"
#include "core/data_dir.h"
#include "db/open_db.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kReset = R"sql(
DELETE FROM notes; DELETE FROM note_versions; DELETE FROM folders; DELETE FROM tasks;
DELETE FROM kanban_boards; DELETE FROM kanban_columns; DELETE FROM reminders;
INSERT INTO folders (id, name, user_id, created_at) VALUES
  ('f1', 'Work', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z');
INSERT INTO notes (id, title, content, user_id, pinned, created_at, position, folder_id)
  VALUES ('n1', 'Meeting', 'project plan',
          '00000000-0000-4000-8000-000000000001', 1, '2026-03-01T09:00:00Z', 1.5, 'f1');
INSERT INTO note_versions (id, note_id, title, content, created_at) VALUES
  ('v1', 'n1', 'Meeting', 'draft', '2026-03-01T09:00:00Z');
INSERT INTO kanban_boards (id, name, user_id, created_at) VALUES
  ('b1', 'Board', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z');
INSERT INTO kanban_columns (id, name, position, user_id, is_default, board_id, created_at)
  VALUES ('c1', 'To do', 0, '00000000-0000-4000-8000-000000000001', 1, 'b1',
          '2026-03-01T09:00:00Z');
INSERT INTO tasks (id, text, completed, user_id, created_at, column_id, description)
  VALUES ('t1', 'Write', 0, '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z',
          'c1', 'draft');
INSERT INTO reminders (id, text, date, time, user_id) VALUES
  ('r1', 'Call', '2026-03-11', '09:30', '00000000-0000-4000-8000-000000000001');
)sql";

corvella::fuzz::Harness* harness = nullptr;

using corvella::fuzz::fail;
using corvella::fuzz::scalar;

void reset(corvella::Database& db) { corvella::fuzz::resetTables(db, kReset); }

using corvella::isBackupTable;

// A refused file has one answer; any other failure says which table and why.
void checkFailure(const std::string& message, bool parsed) {
  if (!parsed) {
    if (message != "import failed: not a valid backup file") fail("refusal text", message);
    return;
  }
  constexpr std::string_view kPrefix = "import failed on ";
  const std::string_view text(message);
  const auto colon = text.find(": ", kPrefix.size());
  if (!text.starts_with(kPrefix) || colon == std::string_view::npos ||
      !isBackupTable(text.substr(kPrefix.size(), colon - kPrefix.size())) ||
      colon + 2 == text.size())
    fail("failure text", message);
}

// Rows of the backup tables read from the file, and each such row with a text
// id is stored, under the local user where the table has one.
void checkStored(corvella::Database& db, const std::vector<corvella::TableRows>& tables,
                 std::int64_t count) {
  std::int64_t expected = 0;
  for (const auto& t : tables) {
    if (!isBackupTable(t.table)) continue;
    expected += static_cast<std::int64_t>(t.rows.size());
    const bool owned = t.table != "note_versions";
    for (const Json& row : t.rows) {
      auto id = row.find("id");
      if (id == row.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
        continue;
      const std::string sql =
          "SELECT count(*) FROM " + t.table + " WHERE id = ?" + (owned ? " AND user_id = ?" : "");
      corvella::SqlArgs args{id->get<std::string>()};
      if (owned) args.emplace_back(std::string(corvella::kLocalUserId));
      if (scalar(db, sql, args) != 1) fail("row not stored", t.table + " " + id->dump());
    }
  }
  if (count != expected)
    fail("count", std::to_string(count) + " reported, " + std::to_string(expected) + " read");
}

// Whatever an import stored must survive its own backup unchanged.
void checkRoundTrip(corvella::Database& db, const corvella::Clock& clock) {
  auto first = corvella::exportBackup(db, clock);
  if (!first) fail("export", first.error().message);
  auto again = corvella::importBackup(db, clock, *first);
  if (!again) fail("import of an export", again.error().message + "\n" + *first);
  std::int64_t rows = 0;
  for (const char* table : corvella::kBackupTables)
    rows += scalar(db, std::string("SELECT count(*) FROM ") + table);
  if (*again != rows)
    fail("count of an export", std::to_string(*again) + " of " + std::to_string(rows));
  auto second = corvella::exportBackup(db, clock);
  if (!second) fail("second export", second.error().message);
  if (*second != *first) fail("export changed by its own import", *first + "\n---\n" + *second);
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

  auto tables = corvella::parseBackupFile(text);
  auto count = corvella::importBackup(db, harness->clock, text);
  if (harness->verbose)
    std::fprintf(stderr, "parsed %d: %s\n", tables.ok(),
                 count ? std::to_string(*count).c_str() : count.error().message.c_str());
  if (!count) {
    checkFailure(count.error().message, tables.ok());
  } else {
    if (!tables) fail("refused file imported", text);
    checkStored(db, *tables, *count);
    checkRoundTrip(db, harness->clock);
  }
  checkDatabase(db);
  return 0;
}
