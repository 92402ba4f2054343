// Filtering the notes list to one tag over a large collection: the list's
// query with the notes' tags, and the rows the filter keeps picked out of its
// answer as the window does (each row's tags read tolerantly, names compared
// case-folded), beside the same run's unfiltered list query. Also the
// palette's `#name` search over the same notes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bench/bench_env.h"
#include "bench/figures.h"
#include "core/data_dir.h"
#include "core/tags.h"
#include "core/uuid.h"
#include "dbapi/bridge.h"
#include "search/search.h"

namespace corvella::bench {
namespace {

constexpr std::size_t kNotes = 100'000;
constexpr int kRounds = 12;
constexpr const char* kTag = "Reading list";
// What the notes list reads: the light rows, now with the tags.
constexpr const char* kListOptions =
    R"({"columns":["id","title","preview","user_id","pinned","created_at","updated_at",)"
    R"("position","folder_id","is_protected","password","is_deleted","deleted_at","tags"]})";

// Up to three tags a note from a pool of 40; one note in 100 carries kTag.
std::string tagsFor(std::size_t i, std::mt19937_64& rng) {
  std::vector<std::string> names;
  if (i % 100 == 0) names.push_back(kTag);
  for (std::size_t n = rng() % 4; names.size() < n;) {
    std::string name = "topic " + std::to_string(rng() % 40);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return encodeTags(names);
}

Result<void> storeTaggedNotes(Database& db, const std::vector<NoteText>& notes) {
  const std::string created = formatISO(benchStart());
  std::mt19937_64 rng(41);
  CV_ASSIGN(tx, db.begin());
  for (std::size_t i = 0; i < notes.size(); ++i)
    CV_TRY(
        db.run("INSERT INTO notes (id, title, content, user_id, created_at, updated_at, "
               "position, tags) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {newUUID(), notes[i].title, notes[i].content, std::string(kLocalUserId), created,
                created, double(i), tagsFor(i, rng)}));
  CV_TRY(tx.commit());
  return db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// The window's filter over the list's answer: rows whose tags hold the name.
std::size_t filterToTag(const std::string& listJson, const std::string& folded) {
  const nlohmann::json rows = nlohmann::json::parse(listJson);
  std::size_t kept = 0;
  for (const auto& row : rows) {
    const auto tags = row.find("tags");
    if (tags == row.end() || !tags->is_string()) continue;
    for (const std::string& name : readTags(tags->get_ref<const std::string&>()))
      if (foldTagName(name) == folded) {
        ++kept;
        break;
      }
  }
  return kept;
}

void BM_TagFilter100k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto db = openBenchDB("tags", clock);
  if (!db) return state.SkipWithError(db.error().message.c_str());
  if (auto stored = storeTaggedNotes(**db, makeNotes(kNotes, 0, 40)); !stored)
    return state.SkipWithError(stored.error().message.c_str());
  QueryBridge bridge(**db, clock);
  const std::string folded = foldTagName("reading LIST");

  bool filteredFirst = false;
  std::size_t kept = 0;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      auto start = std::chrono::steady_clock::now();
      auto list = bridge.DBSelect("notes", kListOptions);
      if (!list) return state.SkipWithError(list.error().message.c_str());
      if ((side == 0) == filteredFirst) {
        kept = filterToTag(*list, folded);
        recordSample("tag_filter_100k", msSince(start));
      } else {
        benchmark::DoNotOptimize(list->data());
        recordSample("tag_filter_100k_list", msSince(start));
      }
    }
    filteredFirst = !filteredFirst;
    auto start = std::chrono::steady_clock::now();
    std::string hits = SearchNotes(**db, "#\"reading list\"");
    recordSample("tag_search_100k", msSince(start));
    if (hits == "[]") return state.SkipWithError("#name found nothing");
  }
  if (kept != kNotes / 100) return state.SkipWithError("the filter kept the wrong notes");
  recordValue("tag_filter_100k_notes_kept", double(kept));
}

BENCHMARK(BM_TagFilter100k)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
