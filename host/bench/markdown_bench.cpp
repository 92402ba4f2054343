// 2,000 pages of the corpus through the Markdown import the command line and
// the dialog share, into an empty database.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "backup/markdown.h"
#include "bench/bench_env.h"
#include "bench/figures.h"

namespace corvella::bench {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kPages = 2000;

// The first kPages pages in name order, copied into one flat folder.
Result<fs::path> pagesFolder(const fs::path& target) {
  std::vector<fs::path> pages;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(corpusDir(), ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".md") pages.push_back(it->path());
  std::sort(pages.begin(), pages.end());
  if (pages.size() < kPages) return Error{"the corpus has fewer than 2000 pages"};
  fs::create_directories(target, ec);
  for (std::size_t i = 0; i < kPages; ++i) {
    // Pages of different platforms share names; the number keeps them apart.
    const fs::path copy = target / (std::to_string(i) + "-" + pages[i].filename().string());
    fs::copy_file(pages[i], copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return Error{"copy " + pages[i].string() + ": " + ec.message()};
  }
  return target;
}

void BM_MarkdownImport2k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto folder = pagesFolder(benchDBFile("markdown-pages").parent_path() / "pages");
  if (!folder) return state.SkipWithError(folder.error().message.c_str());
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = openBenchDB("markdown-" + std::to_string(round++), clock);
    if (!db) return state.SkipWithError(db.error().message.c_str());
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    auto stored = importMarkdown(**db, clock, *folder);
    recordSample("markdown_import_2k", msSince(start));
    if (!stored) return state.SkipWithError(stored.error().message.c_str());
    if (*stored != static_cast<int>(kPages))
      return state.SkipWithError("not every page was stored");
  }
}

BENCHMARK(BM_MarkdownImport2k)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
