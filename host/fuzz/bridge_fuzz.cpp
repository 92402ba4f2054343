// Feeds the five query-bridge operations arbitrary table names and JSON texts
// against a real database file, and checks what every answer must satisfy.
//
// An input is split at line feeds:
//   line 1  two bytes: the operation ('0' select, '1' insert, '2' upsert,
//           '3' update, '4' delete, other bytes wrap around) and the table
//           ('a'..'i' a registry table, 'j'..'l' line 2 verbatim, then a few
//           names the registry must refuse)
//   line 2  the raw table name
//   line 3  the options (select, delete), rows (insert, upsert) or values (update)
//   rest    the options of an update
// Every input starts from the same small set of rows, so a crash reproduces alone.
#include <cstdint>

#include "fuzz_support.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "db/open_db.h"
#include "dbapi/bridge.h"

namespace {

using corvella::Json;

constexpr std::string_view kTables[] = {
    "notes", "note_versions", "folders", "tasks", "kanban_boards",
    "kanban_columns", "reminders", "profiles", "user_settings"};
constexpr std::size_t kRegistryCount = std::size(kTables);
constexpr std::size_t kRawTable = kRegistryCount;
constexpr std::string_view kRefused[] = {"notes_fts", "sqlite_master", "notes ", ""};

// The same rows before every input: notes in and out of a folder and the
// trash, a board with a column and tasks, a reminder; seed() adds the
// profile and settings rows.
constexpr const char* kReset = R"sql(
DELETE FROM notes; DELETE FROM note_versions; DELETE FROM folders; DELETE FROM tasks;
DELETE FROM kanban_boards; DELETE FROM kanban_columns; DELETE FROM reminders;
DELETE FROM profiles; DELETE FROM user_settings;
INSERT INTO folders (id, name, user_id, created_at) VALUES
  ('f1', 'Work', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z');
INSERT INTO notes (id, title, content, user_id, pinned, created_at, position, folder_id,
                   is_deleted, deleted_at) VALUES
  ('n1', 'Meeting', 'project <b>plan</b>', '00000000-0000-4000-8000-000000000001', 1,
   '2026-03-01T09:00:00Z', 1.5, 'f1', 0, NULL),
  ('n2', 'Old', 'gone', '00000000-0000-4000-8000-000000000001', 0,
   '2026-03-02T09:00:00Z', 2, NULL, 1, '2026-03-05T09:00:00Z');
INSERT INTO kanban_boards (id, name, user_id, created_at) VALUES
  ('b1', 'Board', '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z');
INSERT INTO kanban_columns (id, name, position, user_id, is_default, board_id, created_at)
  VALUES ('c1', 'To do', 0, '00000000-0000-4000-8000-000000000001', 1, 'b1',
          '2026-03-01T09:00:00Z');
INSERT INTO tasks (id, text, completed, user_id, created_at, column_id, description, labels)
  VALUES ('t1', 'Write', 0, '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z',
          'c1', 'draft', '["a"]'),
         ('t2', 'Ship', 2, '00000000-0000-4000-8000-000000000001', '2026-03-01T09:00:00Z',
          'c1', NULL, NULL);
INSERT INTO reminders (id, text, date, time, user_id) VALUES
  ('r1', 'Call', '2026-03-11', '09:30', '00000000-0000-4000-8000-000000000001');
)sql";

corvella::fuzz::Harness* harness = nullptr;

using corvella::fuzz::fail;

void reset(corvella::Database& db) {
  auto tx = db.begin();
  if (!tx) fail("begin reset", tx.error().message);
  if (auto done = db.exec(kReset); !done) fail("reset", done.error().message);
  if (auto seeded = corvella::seed(db); !seeded) fail("seed", seeded.error().message);
  if (auto done = tx->commit(); !done) fail("commit reset", done.error().message);
}

using corvella::fuzz::nextField;

std::string_view pickTable(std::uint8_t selector, std::string_view raw) {
  std::size_t choice = static_cast<std::uint8_t>(selector - 'a') % 16;
  if (choice < kRegistryCount) return kTables[choice];
  if (choice < kRawTable + 3) return raw;
  return kRefused[(choice - kRawTable - 3) % std::size(kRefused)];
}

// What every answer must satisfy: rows JSON is a JSON array of objects, a
// delete answers "[]", and an error says what went wrong.
void check(const corvella::Result<std::string>& answer, int op) {
  if (!answer) {
    if (answer.error().message.empty()) fail("empty error message", "");
    return;
  }
  const std::string& text = answer.value();
  if (op == 4 && text != "[]") fail("delete answered", text);
  Json rows = Json::parse(text, nullptr, false);
  if (rows.is_discarded() || !rows.is_array()) fail("answer is not a JSON array", text);
  for (const Json& row : rows)
    if (!row.is_object()) fail("row is not an object", text);
}

// The full-text index must still agree with the notes and tasks tables.
void checkIndexes(corvella::Database& db) {
  for (const char* fts : {"notes_fts", "tasks_fts"}) {
    auto ran = db.run(std::string("INSERT INTO ") + fts + "(" + fts +
                      ", rank) VALUES ('integrity-check', 1)");
    if (!ran) fail(fts, ran.error().message);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  harness = corvella::fuzz::openHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view header = nextField(rest);
  std::string_view rawTable = nextField(rest);
  std::string_view first = nextField(rest);
  std::string_view second = nextField(rest, true);

  const int op = header.empty() ? 0 : static_cast<std::uint8_t>(header[0] - '0') % 5;
  const std::string_view table =
      pickTable(header.size() > 1 ? static_cast<std::uint8_t>(header[1]) : 'a', rawTable);

  corvella::Database& db = *harness->db;
  reset(db);
  corvella::QueryBridge bridge(db, harness->clock);
  corvella::Result<std::string> answer = corvella::Error{"no operation"};
  switch (op) {
    case 0: answer = bridge.DBSelect(table, first); break;
    case 1: answer = bridge.DBInsert(table, first); break;
    case 2: answer = bridge.DBUpsert(table, first); break;
    case 3: answer = bridge.DBUpdate(table, first, second); break;
    default: answer = bridge.DBDelete(table, first); break;
  }
  if (harness->verbose)
    std::fprintf(stderr, "op %d table %s: %s\n", op, corvella::quoteName(table).c_str(),
                 answer ? answer.value().c_str() : ("error " + answer.error().message).c_str());
  check(answer, op);
  checkIndexes(db);
  return 0;
}
