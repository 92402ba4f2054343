// A batch insert as an import or a paste of many notes makes it: one JSON
// array, one transaction, rows read back by key. The same-run baseline writes
// the same notes with one prepared INSERT each in one transaction, the
// full-text triggers on: what the rows and their index cost without the bridge.
#include <benchmark/benchmark.h>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "core/data_dir.h"
#include "core/uuid.h"
#include "dbapi/bridge.h"

namespace corvella::bench {
namespace {

constexpr std::size_t kBatch = 1'000;

void BM_BridgeInsert1k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto db = openBenchDB("insert", clock);
  if (!db) return state.SkipWithError(db.error().message.c_str());
  QueryBridge bridge(**db, clock);
  const auto notes = makeNotes(kBatch, 0, 20);
  const std::string rows = notesArrayJSON(notes);
  const std::string created = formatISO(benchStart());
  // Every batch goes into an empty table with an empty index, not into the
  // deletion markers the earlier batches left behind.
  auto empty = [&] {
    return (*db)->exec("DELETE FROM notes;"
                       "INSERT INTO notes_fts(notes_fts) VALUES ('rebuild');"
                       "PRAGMA wal_checkpoint(TRUNCATE);");
  };
  auto insertEach = [&]() -> Result<void> {
    CV_ASSIGN(tx, (*db)->begin());
    for (const NoteText& note : notes) {
      CV_ASSIGN(insert, (*db)->prepared("INSERT INTO notes (id, title, content, user_id, created_at) "
                                        "VALUES (?, ?, ?, ?, ?)",
                                        {newUUID(), note.title, note.content,
                                         std::string(kLocalUserId), created}));
      CV_TRY(insert.step());
    }
    return tx.commit();
  };

  for (auto _ : state) {
    state.PauseTiming();
    if (auto emptied = empty(); !emptied) return state.SkipWithError(emptied.error().message.c_str());
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    auto stored = bridge.DBInsert("notes", rows);
    recordSample("bridge_insert_1k", msSince(start));
    if (!stored) return state.SkipWithError(stored.error().message.c_str());
    benchmark::DoNotOptimize(stored->data());

    state.PauseTiming();
    if (auto emptied = empty(); !emptied) return state.SkipWithError(emptied.error().message.c_str());
    start = std::chrono::steady_clock::now();
    auto written = insertEach();
    recordSample("baseline_insert_1k", msSince(start));
    if (!written) return state.SkipWithError(written.error().message.c_str());
    state.ResumeTiming();
  }
}

BENCHMARK(BM_BridgeInsert1k)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
