// A batch insert as an import or a paste of many notes makes it: one JSON
// array, one transaction, rows read back by key.
#include <benchmark/benchmark.h>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "dbapi/bridge.h"

namespace corvella::bench {
namespace {

constexpr std::size_t kBatch = 1'000;

void BM_BridgeInsert1k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto db = openBenchDB("insert", clock);
  if (!db) return state.SkipWithError(db.error().message.c_str());
  QueryBridge bridge(**db, clock);
  const std::string rows = notesArrayJSON(makeNotes(kBatch, 0, 20));

  for (auto _ : state) {
    // Every batch goes into an empty table with an empty index, not into the
    // deletion markers the earlier batches left behind.
    state.PauseTiming();
    if (auto emptied = (*db)->exec("DELETE FROM notes;"
                                   "INSERT INTO notes_fts(notes_fts) VALUES ('rebuild');"
                                   "PRAGMA wal_checkpoint(TRUNCATE);");
        !emptied)
      return state.SkipWithError(emptied.error().message.c_str());
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    auto stored = bridge.DBInsert("notes", rows);
    recordSample("bridge_insert_1k", msSince(start));
    if (!stored) return state.SkipWithError(stored.error().message.c_str());
    benchmark::DoNotOptimize(stored->data());
  }
}

BENCHMARK(BM_BridgeInsert1k)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
