// Reading a whole table through the bridge against the least a host could do:
// the same rows straight from sqlite3 into the same JSON library.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "dbapi/bridge.h"

namespace corvella::bench {
namespace {

constexpr std::size_t kNotes = 10'000;
constexpr std::size_t kContentBytes = 2'000;
constexpr const char* kName = "select";

struct SelectFixture {
  ManualClock clock{benchStart()};
  std::unique_ptr<Database> db;
  std::string error;
};

// Built on first use and shared by both sides of the comparison.
SelectFixture& fixture() {
  static SelectFixture* f = [] {
    auto* made = new SelectFixture;
    auto db = openBenchDB(kName, made->clock);
    if (!db) {
      made->error = "open: " + db.error().message;
      return made;
    }
    made->db = std::move(*db);
    const auto notes = makeNotes(kNotes, kContentBytes, 10);
    double bytes = 0;
    for (const auto& n : notes) bytes += n.content.size();
    recordValue("select_10k_avg_content_bytes", bytes / notes.size());
    if (auto stored = storeNotes(*made->db, notes); !stored) made->error = stored.error().message;
    return made;
  }();
  return *f;
}

// What rowsToJSON produces, written directly against the sqlite3 API.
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

void BM_BaselineSelect10k(benchmark::State& state) {
  auto& f = fixture();
  if (!f.error.empty()) return state.SkipWithError(f.error.c_str());
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(benchDBFile(kName).c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(handle);
    return state.SkipWithError("open the database file directly");
  }
  // Both sides must produce the very same text for the ratio to mean anything.
  QueryBridge bridge(*f.db, f.clock);
  auto expected = bridge.DBSelect("notes", "");
  if (!expected || *expected != rawSelectNotes(handle)) {
    sqlite3_close_v2(handle);
    return state.SkipWithError("baseline JSON differs from the bridge's");
  }
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::string json = rawSelectNotes(handle);
    recordSample("baseline_select_10k", msSince(start));
    benchmark::DoNotOptimize(json.data());
  }
  sqlite3_close_v2(handle);
}

void BM_BridgeSelect10k(benchmark::State& state) {
  auto& f = fixture();
  if (!f.error.empty()) return state.SkipWithError(f.error.c_str());
  QueryBridge bridge(*f.db, f.clock);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto json = bridge.DBSelect("notes", "");
    recordSample("bridge_select_10k", msSince(start));
    if (!json) return state.SkipWithError(json.error().message.c_str());
    benchmark::DoNotOptimize(json->data());
  }
}

// Alternated in two rounds so a drift in machine speed hits both sides alike.
BENCHMARK(BM_BaselineSelect10k)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeSelect10k)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSelect10k)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeSelect10k)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
