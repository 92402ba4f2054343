// Feeds the receive step of sync (the change file's header, our changeset
// validator, then SQLite's apply with the conflict rules) arbitrary bytes,
// against a real database file with a change recorder running, as a pass does.
//
// Each input is taken twice: as a whole change file, and as the changeset of
// a file with a correct header around it (so that the fuzzer reaches the
// validator and the apply without having to forge a checksum). Every input
// starts from the same rows, one per synced table with short ids ("n1",
// "f1", ...), so that changes to those ids meet conflicts and a crash
// reproduces alone.
//
// After each input:
//   - the receive answers applied, refused or newer schema, never an error;
//   - a refused file left every synced table and the sync bookkeeping as they were;
//   - an applied file stamped no more rows than it changed, each one a row it names;
//   - SQLite's integrity check and both full-text indexes pass.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "db/schema.h"
#include "fuzz_support.h"
#include "sync/change_file.h"
#include "sync/change_recorder.h"
#include "sync/changeset_validator.h"
#include "sync/receive_change_file.h"
#include "sync/sync_store.h"
#include "sync/synced_tables.h"

namespace {

constexpr const char* kPeer = "0b9d6c1e-3f4a-4b5c-8d7e-6f5a4b3c2d1e";
constexpr const char* kSelf = "7a1c2e3f-4b5d-4e6f-8a7b-9c0d1e2f3a4b";

constexpr const char* kReset = R"sql(
DELETE FROM notes; DELETE FROM note_versions; DELETE FROM folders; DELETE FROM tasks;
DELETE FROM kanban_boards; DELETE FROM kanban_columns; DELETE FROM reminders;
DELETE FROM profiles; DELETE FROM user_settings;
DELETE FROM sync_rows; DELETE FROM sync_peers; DELETE FROM sync_damaged;
DELETE FROM sync_conflicts; DELETE FROM sync_outbox;
INSERT INTO folders (id, name, user_id, created_at) VALUES ('f1', 'Work', 'u', '2026-03-01T09:00:00Z');
INSERT INTO notes (id, title, content, user_id, created_at, updated_at, folder_id)
  VALUES ('n1', 'Meeting', 'project plan', 'u', '2026-03-01T09:00:00Z', '2026-03-10T11:00:00Z', 'f1');
INSERT INTO note_versions (id, note_id, title, content, created_at)
  VALUES ('v1', 'n1', 'Meeting', 'draft', '2026-03-01T09:00:00Z');
INSERT INTO kanban_boards (id, name, user_id, created_at, updated_at)
  VALUES ('b1', 'Board', 'u', '2026-03-01T09:00:00Z', '2026-03-10T11:00:00Z');
INSERT INTO kanban_columns (id, name, position, user_id, board_id) VALUES ('c1', 'To do', 0, 'u', 'b1');
INSERT INTO tasks (id, text, user_id, created_at, column_id) VALUES ('t1', 'Write', 'u', 'x', 'c1');
INSERT INTO reminders (id, text, date, time, user_id) VALUES ('r1', 'Call', '2026-03-11', '09:30', 'u');
INSERT INTO profiles (id, email) VALUES ('p1', 'me@example.org');
INSERT INTO user_settings (id, user_id, sort_mode) VALUES ('s1', 'u', 'date');
INSERT INTO sync_rows (tbl, pk, at, device) VALUES ('notes', 'n1', '2026-03-10T11:00:00Z', 'x');
)sql";

corvella::fuzz::Harness* harness = nullptr;
using corvella::fuzz::fail;

// Everything a refused file must leave alone, as one text.
std::string snapshot(corvella::Database& db) {
  std::string out;
  std::vector<std::string> tables(corvella::kSyncedTables.begin(), corvella::kSyncedTables.end());
  for (const char* t : {"sync_rows", "sync_conflicts", "sync_outbox"}) tables.emplace_back(t);
  for (const std::string& table : tables) {
    auto rows = db.query("SELECT * FROM " + table + " ORDER BY 1");
    if (!rows) fail("snapshot", rows.error().message);
    while (true) {
      auto row = rows->step();
      if (!row) fail("snapshot", row.error().message);
      if (!*row) break;
      out += table;
      for (int i = 0; i < rows->columnCount(); ++i)
        out += "|" + std::to_string(rows->columnType(i)) + ":" + std::string(rows->columnText(i));
      out += "\n";
    }
  }
  return out;
}

void receive(std::string_view bytes, std::string_view changeset) {
  corvella::Database& db = *harness->db;
  corvella::fuzz::resetTables(db, kReset);
  auto recorder = corvella::ChangeRecorder::start(db, kSelf, harness->clock);
  if (!recorder) fail("start recording", recorder.error().message);
  const std::string before = snapshot(db);

  auto received = corvella::receiveChangeFile(db, recorder->get(), bytes, kPeer, 1, kSelf);
  if (!received) fail("receive failed", received.error().message);
  if (harness->verbose)
    std::fprintf(stderr, "outcome %d: %s\n", static_cast<int>(received->outcome),
                 received->reason.c_str());
  using Outcome = corvella::Received::Outcome;
  if (received->outcome != Outcome::kApplied) {
    if (snapshot(db) != before) fail("a file not applied changed the database", received->reason);
    return;
  }
  // What was applied passed the validator, which names every row it changes.
  auto shapes = corvella::syncedTableShapes(db);
  if (!shapes) fail("table shapes", shapes.error().message);
  auto rows = corvella::validateChangeset(changeset, *shapes);
  if (!rows) fail("applied a changeset the validator refuses", rows.error().message);
  std::set<std::pair<std::string, std::string>> named;
  for (const auto& row : *rows) named.emplace(row.table, row.key);
  auto stamps = db.query("SELECT tbl, pk FROM sync_rows WHERE device = ?", {std::string(kPeer)});
  if (!stamps) fail("stamps", stamps.error().message);
  std::int64_t count = 0;
  while (true) {
    auto row = stamps->step();
    if (!row || !*row) break;
    ++count;
    if (!named.count({std::string(stamps->columnText(0)), std::string(stamps->columnText(1))}))
      fail("stamped a row the file does not name", stamps->columnText(1));
  }
  if (count > received->applied.changes)
    fail("stamps", std::to_string(count) + " rows stamped, " +
                       std::to_string(received->applied.changes) + " changed");
  corvella::fuzz::checkDatabase(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  harness = corvella::fuzz::openHarness();
  if (auto made = corvella::makeSyncTables(*harness->db); !made)
    fail("sync tables", made.error().message);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // As it stands: a header the fuzzer wrote, or none.
  auto decoded = corvella::decodeChangeFile(input);
  receive(input, decoded ? std::string_view(decoded->changeset) : std::string_view());
  // As the changeset of a well-formed file from the peer.
  corvella::ChangeFile file{kPeer, 1, "2026-03-10T12:00:00Z", corvella::kSchemaVersion, false,
                            std::string(input)};
  const std::string wrapped = corvella::encodeChangeFile(file);
  receive(wrapped, input);
  return 0;
}
