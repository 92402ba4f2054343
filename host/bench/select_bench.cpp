// Reading a whole table through the bridge against the least a host could do:
// the same rows straight from sqlite3 into the same JSON library.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "dbapi/bridge.h"

namespace corvella::bench {
namespace {

constexpr std::size_t kNotes = 10'000;
constexpr std::size_t kContentBytes = 2'000;
constexpr const char* kName = "select";
// What the notes list reads: every column but the content, and a line of it.
constexpr const char* kListOptions =
    R"({"columns":["id","title","preview","user_id","pinned","created_at","updated_at",)"
    R"("position","folder_id","is_protected","password","is_deleted","deleted_at"]})";

// What the bridge's select answers, written directly against the sqlite3 API.
std::string rawSelectNotes(sqlite3* handle) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(handle, "SELECT * FROM notes", -1, &stmt, nullptr) != SQLITE_OK)
    return {};
  const int count = sqlite3_column_count(stmt);
  std::vector<std::string> names;
  std::vector<bool> booleans;
  for (int i = 0; i < count; ++i) {
    names.emplace_back(sqlite3_column_name(stmt, i));
    booleans.push_back(names.back() == "pinned" || names.back() == "is_protected");
  }
  nlohmann::json out = nlohmann::json::array();
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    nlohmann::json row = nlohmann::json::object();
    for (int i = 0; i < count; ++i) {
      nlohmann::json cell;
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: {
          auto v = sqlite3_column_int64(stmt, i);
          cell = booleans[i] ? nlohmann::json(v != 0) : nlohmann::json(v);
          break;
        }
        case SQLITE_FLOAT: {
          double d = sqlite3_column_double(stmt, i);
          if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
            cell = static_cast<std::int64_t>(d);
          else
            cell = d;
          break;
        }
        case SQLITE_NULL:
          if (booleans[i]) cell = false;
          break;
        default: {
          auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
          cell = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        }
      }
      row.emplace(names[i], std::move(cell));
    }
    out.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One benchmark runs both sides, alternating which goes first, so that the
// allocator's and the page cache's state weigh on each alike.
void BM_Select10k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto db = openBenchDB(kName, clock);
  if (!db) return state.SkipWithError(db.error().message.c_str());
  const auto notes = makeNotes(kNotes, kContentBytes, 10);
  double bytes = 0;
  for (const auto& n : notes) bytes += n.content.size();
  recordValue("select_10k_avg_content_bytes", bytes / notes.size());
  if (auto stored = storeNotes(**db, notes); !stored)
    return state.SkipWithError(stored.error().message.c_str());

  // A second connection to the same file, as a host without the bridge would hold.
  sqlite3* raw = nullptr;
  int opened = sqlite3_open_v2(benchDBFile(kName).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(raw, sqlite3_close_v2);
  if (opened != SQLITE_OK) return state.SkipWithError("open the database file directly");
  sqlite3* handle = owner.get();

  QueryBridge bridge(**db, clock);
  // Both sides must produce the very same text for the ratio to mean anything.
  bool same;
  {
    auto expected = bridge.DBSelect("notes", "");
    same = expected && *expected == rawSelectNotes(handle);
  }
  if (!same) return state.SkipWithError("baseline JSON differs from the bridge's");
  {
    auto whole = bridge.DBSelect("notes", "");
    auto list = bridge.DBSelect("notes", kListOptions);
    if (!whole || !list) return state.SkipWithError("the list's columns cannot be read");
    recordValue("select_10k_kb", whole->size() / 1000.0);
    recordValue("select_10k_list_kb", list->size() / 1000.0);
  }

  double bridgeMs = 0, baselineMs = 0;
  bool bridgeFirst = false;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      auto start = std::chrono::steady_clock::now();
      if ((side == 0) == bridgeFirst) {
        auto json = bridge.DBSelect("notes", "");
        double ms = msSince(start);
        if (!json) return state.SkipWithError(json.error().message.c_str());
        benchmark::DoNotOptimize(json->data());
        recordSample("bridge_select_10k", ms);
        bridgeMs += ms;
      } else {
        std::string json = rawSelectNotes(handle);
        double ms = msSince(start);
        benchmark::DoNotOptimize(json.data());
        recordSample("baseline_select_10k", ms);
        baselineMs += ms;
      }
    }
    bridgeFirst = !bridgeFirst;
    // The list's light rows, after both, in the same state of the page cache.
    auto start = std::chrono::steady_clock::now();
    auto list = bridge.DBSelect("notes", kListOptions);
    recordSample("bridge_select_10k_list", msSince(start));
    if (!list) return state.SkipWithError(list.error().message.c_str());
    benchmark::DoNotOptimize(list->data());
  }
  state.counters["bridge_ms"] = benchmark::Counter(bridgeMs, benchmark::Counter::kAvgIterations);
  state.counters["baseline_ms"] =
      benchmark::Counter(baselineMs, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_Select10k)->Iterations(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
