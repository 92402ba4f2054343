// Applying another machine's changes: one change file holding 1,000 note
// edits, as a machine receives it after its owner edited on the other one,
// beside the least a host could do: the same rows written with one prepared
// UPDATE each in one transaction. The same edits also go through an
// encrypted folder between two more machines, beside the plain pass; and the
// second of those is unlocked once with the passphrase, at the moderate cost
// the program uses.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "core/clock.h"
#include "sync/syncer.h"

namespace corvella::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNotes = 1'000;

// What a folder-sync engine does between passes: every finished file of one
// copy of the folder appears in the other, under a temporary name first.
void carry(const fs::path& from, const fs::path& to) {
  const fs::path source = from / "corvella";
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    // The path below the source is kept, so both copies have the same layout. A file already at
    // its target is skipped without comparing contents: a later carry brings only files with new
    // names, and one rewritten in place would not travel.
    const fs::path target = to / "corvella" / fs::relative(entry.path(), source);
    // The iterator visits a directory before its contents, so a file's parent folder exists by the
    // time the file is copied.
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (!fs::exists(target)) {
      // The temporary name lies in the target's own folder, so the rename stays on one file system
      // and the final name never shows a half-copied file.
      const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
      fs::copy_file(entry.path(), temp, fs::copy_options::overwrite_existing);
      fs::rename(temp, target);
    }
  }
}

// The member order matters: sync is built on *db, and members are destroyed in reverse, so the
// Syncer goes before its database. Moving a Machine moves only the pointers; the Database keeps
// its address.
struct Machine {
  std::unique_ptr<Database> db;
  std::unique_ptr<Syncer> sync;
  fs::path folder;
};

Result<Machine> startMachine(const std::string& name, const Clock& clock) {
  CV_ASSIGN(db, openBenchDB(name, clock));
  const fs::path home = benchDBFile(name).parent_path();
  Machine m{std::move(db), nullptr, home / "sync-folder"};
  fs::create_directories(m.folder);
  // The folder key in a file of the bench's scratch folder, never the desktop's keyring.
  m.sync = std::make_unique<Syncer>(*m.db, clock, home / "attachments", fileKeyStore(home));
  CV_TRY(m.sync->load());
  CV_TRY(m.sync->start(m.folder, name));
  return m;
}

// Each note's id, new content and time after an edit, in list order.
struct Edit {
  // No id is stored here: writeDirectly pairs an edit with its note by index.
  std::string content, updatedAt;
};

// Must sort as readIds does, since edits[i] is written to ids[i]. The two read different
// databases, which agree in order because both were filled from the same notes.
Result<std::vector<Edit>> readEdits(Database& db) {
  std::vector<Edit> edits;
  CV_ASSIGN(rows, db.query("SELECT content, updated_at FROM notes ORDER BY position"));
  while (true) {
    CV_ASSIGN(more, rows.step());
    if (!more) break;
    edits.push_back({std::string(rows.columnText(0)), std::string(rows.columnText(1))});
  }
  return edits;
}

Result<std::vector<std::string>> readIds(Database& db) {
  std::vector<std::string> ids;
  CV_ASSIGN(rows, db.query("SELECT id FROM notes ORDER BY position"));
  while (true) {
    CV_ASSIGN(more, rows.step());
    if (!more) break;
    ids.emplace_back(rows.columnText(0));
  }
  return ids;
}

// Needs at least as many edits as ids. All updates share one transaction, and a failing step
// returns before the commit is reached.
Result<void> writeDirectly(Database& db, const std::vector<std::string>& ids,
                           const std::vector<Edit>& edits) {
  CV_ASSIGN(tx, db.begin());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    CV_ASSIGN(statement, db.prepared("UPDATE notes SET content = ?, updated_at = ? WHERE id = ?",
                                     {edits[i].content, edits[i].updatedAt, ids[i]}));
    CV_TRY(statement.step());
  }
  return tx.commit();
}

constexpr const char* kPassphrase = "a passphrase for the bench";

// Edits every note on `m` at the clock's moment, as one write transaction.
Result<void> editAll(Machine& m, const Clock& clock, int round) {
  CV_ASSIGN(tx, m.db->begin());
  CV_TRY(m.db->run("UPDATE notes SET content = content || ?, updated_at = ?",
                   {" edited " + std::to_string(round), formatISO(clock.now())}));
  return tx.commit();
}

// c holds the notes and encrypts the folder; d joins it and is unlocked with
// the passphrase (timed) before it applies c's sealed base.
Result<void> startEncrypted(Machine& c, Machine& d) {
  CV_TRY(c.sync->encrypt(kPassphrase, kPassphrase));
  CV_TRY(c.sync->syncNow());
  carry(c.folder, d.folder);
  auto start = std::chrono::steady_clock::now();
  CV_TRY(d.sync->unlock(kPassphrase));
  recordSample("sync_unlock", msSince(start));
  CV_ASSIGN(joined, d.sync->syncNow());
  if (joined.changes < static_cast<std::int64_t>(kNotes))
    return Error{"the encrypted machine did not receive the notes"};
  return {};
}

void BM_SyncApply1k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto a = startMachine("sync-a", clock);
  if (!a) return state.SkipWithError(a.error().message.c_str());
  auto b = startMachine("sync-b", clock);
  if (!b) return state.SkipWithError(b.error().message.c_str());
  auto c = startMachine("sync-c", clock);
  if (!c) return state.SkipWithError(c.error().message.c_str());
  auto d = startMachine("sync-d", clock);
  if (!d) return state.SkipWithError(d.error().message.c_str());
  auto plain = openBenchDB("sync-plain", clock);
  if (!plain) return state.SkipWithError(plain.error().message.c_str());

  const auto notes = makeNotes(kNotes, 1'000, 40);
  for (Database* db : {a->db.get(), c->db.get(), plain->get()})
    if (auto stored = storeNotes(*db, notes); !stored)
      return state.SkipWithError(stored.error().message.c_str());
  auto plainIds = readIds(**plain);
  if (!plainIds) return state.SkipWithError(plainIds.error().message.c_str());
  // B starts with A's notes, as a second machine does after its first pass.
  auto first = a->sync->syncNow();
  if (!first) return state.SkipWithError(first.error().message.c_str());
  carry(a->folder, b->folder);
  auto joined = b->sync->syncNow();
  if (!joined || joined->changes < static_cast<std::int64_t>(kNotes))
    return state.SkipWithError("the second machine did not receive the notes");
  if (auto encrypted = startEncrypted(*c, *d); !encrypted)
    return state.SkipWithError(encrypted.error().message.c_str());

  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    clock.set(benchStart() + std::chrono::minutes(++round));
    for (Machine* m : {&*a, &*c}) {
      if (!editAll(*m, clock, round)) return state.SkipWithError("editing on the first machine failed");
      auto sent = m->sync->syncNow();
      if (!sent || sent->sent != 1) return state.SkipWithError("the edits were not sent as one file");
    }
    carry(a->folder, b->folder);
    carry(c->folder, d->folder);
    auto edits = readEdits(*a->db);
    if (!edits) return state.SkipWithError(edits.error().message.c_str());
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    auto applied = b->sync->syncNow();
    recordSample("sync_apply_1k", msSince(start));
    if (!applied || applied->changes != static_cast<std::int64_t>(kNotes))
      return state.SkipWithError("the second machine did not apply the 1,000 edits");

    start = std::chrono::steady_clock::now();
    auto opened = d->sync->syncNow();
    recordSample("sync_apply_1k_encrypted", msSince(start));
    if (!opened || opened->changes != static_cast<std::int64_t>(kNotes))
      return state.SkipWithError("the encrypted machine did not apply the 1,000 edits");

    start = std::chrono::steady_clock::now();
    auto written = writeDirectly(**plain, *plainIds, *edits);
    recordSample("baseline_sync_apply_1k", msSince(start));
    if (!written) return state.SkipWithError(written.error().message.c_str());
  }
}

BENCHMARK(BM_SyncApply1k)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
