// The palette's note search over a large collection, one typed query at a time.
#include <benchmark/benchmark.h>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "search/search.h"

namespace corvella::bench {
namespace {

constexpr std::size_t kNotes = 100'000;
constexpr int kQueries = 400;
constexpr int kWarmUp = 20;

void BM_SearchNotes100k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto db = openBenchDB("search", clock);
  if (!db) return state.SkipWithError(db.error().message.c_str());
  auto setupStart = std::chrono::steady_clock::now();
  // One note in 30 sits in the trash, where search must not find it.
  if (auto stored = storeNotes(**db, makeNotes(kNotes, 0, 30), 30); !stored)
    return state.SkipWithError(stored.error().message.c_str());
  // msSince counts milliseconds, so the division gives seconds. The figure covers both making the
  // notes and storing them.
  recordValue("search_notes_100k_setup_s", msSince(setupStart) / 1000);

  // A fixed seed repeats the same draws from run to run, so the figures of two runs compare.
  std::mt19937_64 rng(31);
  std::vector<std::string> queries;
  for (int i = 0; i < kWarmUp + kQueries; ++i) queries.push_back(corpus().query(rng));
  for (int i = 0; i < kWarmUp; ++i) benchmark::DoNotOptimize(SearchNotes(**db, queries[i]));

  // The timed loop starts behind the warm-up queries: with 20 and 400 it reads indexes 20 to 419
  // of the 420 built. More iterations than kQueries would read past the end of the vector.
  std::size_t next = kWarmUp, withHits = 0, bounded = 0;
  for (auto _ : state) {
    const std::string& query = queries[next++];
    // Cleared for each query, so a bound met by one is not counted again for the next.
    bool tookBound = false;
    auto start = std::chrono::steady_clock::now();
    std::string hits = SearchNotes(**db, query, {}, &tookBound);
    recordSample("search_notes_100k", msSince(start));
    if (hits != "[]") ++withHits;
    if (tookBound) ++bounded;
  }
  recordValue("search_notes_100k_queries_with_hits", double(withHits));
  recordValue("search_notes_100k_queries_bounded", double(bounded));
}

BENCHMARK(BM_SearchNotes100k)->Iterations(kQueries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
