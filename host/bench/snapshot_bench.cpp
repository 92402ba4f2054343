// Autosave of a note after a pause in editing: every call snapshots the old
// text (the clock moves past the quiet interval in between) and then updates.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "dbapi/bridge.h"
#include "dbapi/snapshot.h"

namespace corvella::bench {
namespace {

void BM_UpdateWithSnapshot(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto db = openBenchDB("update", clock);
  if (!db) return state.SkipWithError(db.error().message.c_str());
  if (auto stored = storeNotes(**db, makeNotes(200, 2'000, 40)); !stored)
    return state.SkipWithError(stored.error().message.c_str());
  std::string noteId;
  {
    auto first = (*db)->query("SELECT id FROM notes ORDER BY position LIMIT 1");
    if (!first || !*first->step()) return state.SkipWithError("no note to update");
    noteId = first->columnText(0);
  }

  // Alternating texts, so each update really changes the note.
  const auto texts = makeNotes(2, 2'000, 41);
  const std::string options =
      nlohmann::json{{"filters", {{{"column", "id"}, {"op", "eq"}, {"value", noteId}}}}}.dump();
  std::vector<std::string> values;
  for (const auto& t : texts) values.push_back(nlohmann::json{{"content", t.content}}.dump());

  QueryBridge bridge(**db, clock);
  std::size_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    clock.advance(kSnapshotQuietInterval + std::chrono::seconds(60));
    state.ResumeTiming();

    auto start = std::chrono::steady_clock::now();
    auto updated = bridge.DBUpdate("notes", values[round++ % values.size()], options);
    recordSample("update_with_snapshot", msSince(start));
    if (!updated) return state.SkipWithError(updated.error().message.c_str());
  }
  // Every call must have taken its snapshot, or the figure measures something else.
  auto latest = (*db)->query("SELECT max(created_at) FROM note_versions WHERE note_id = ?",
                             {noteId});
  if (!latest || !*latest->step() || latest->columnText(0) != formatISO(clock.now()))
    state.SkipWithError("the last update took no snapshot");
}

BENCHMARK(BM_UpdateWithSnapshot)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
