// Runs the benchmarks and prints one "name value unit" line per figure on
// standard output; Google Benchmark's own table goes to standard error.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "bench/bench_env.h"
#include "bench/enex_export.h"
#include "bench/figures.h"
#include "bench/make_corpus.h"

namespace {

using namespace corvella::bench;

// Forwards to the console table and remembers whether any benchmark failed.
class Reporter : public benchmark::ConsoleReporter {
 public:
  // OO_Tabular without the colour option keeps escape codes out of the table.
  Reporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // SkipWithError in a benchmark sets this flag on its run. `failed` is never cleared, so one
    // bad run is enough to make main return 1.
    for (const Run& run : runs)
      if (run.error_occurred) failed = true;
    ConsoleReporter::ReportRuns(runs);
  }
  bool failed = false;
};

// Values below 10 get three decimals and larger ones two: 3.14159 prints as 3.142 and 42.5 as
// 42.50.
void line(const char* name, double value, const char* unit) {
  std::printf("%s %.*f %s\n", name, value < 10 ? 3 : 2, value, unit);
}

// A figure beside its same-run baseline, medians of their samples: <name>_ms,
// <baseline>_ms and <name>_ratio.
void lineBesideBaseline(const std::string& name, const std::string& baseline) {
  const auto* measured = samples(name);
  const auto* base = samples(baseline);
  // Either list is missing when its benchmark did not run, for instance under --benchmark_filter,
  // or stopped before its first sample. No line is printed then, rather than a zero.
  if (!measured || !base) return;
  double m = percentile(*measured, 50), b = percentile(*base, 50);
  line((name + "_ms").c_str(), m, "ms");
  line((baseline + "_ms").c_str(), b, "ms");
  // Above 1 means slower than the baseline: 30 ms against 20 ms prints 1.50 x. The ratio uses the
  // unrounded medians, so it can differ slightly from one worked out from the printed lines.
  std::printf("%s_ratio %.2f x\n", name.c_str(), m / b);
}

// Peak resident memory of the ENEX import by the export's size, beside the 1 MB export's.
void printEnexMemory() {
  const double* base = value("enex_import_1mb_peak_rss_mb");
  // Without the 1 MB run there is nothing to compare with, so the larger sizes are left out too.
  if (!base) return;
  line("baseline_enex_import_1mb_peak_rss_mb", *base, "MB");
  for (const char* size : {"100mb", "1gb"}) {
    const std::string name = std::string("enex_import_") + size;
    const double* peak = value(name + "_peak_rss_mb");
    // The 1 GB figures exist only when CORVELLA_BENCH_ENEX_1GB=1 was set for the run.
    if (!peak) continue;
    line((name + "_peak_rss_mb").c_str(), *peak, "MB");
    if (const double* seconds = value(name + "_s")) line((name + "_s").c_str(), *seconds, "s");
  }
  const double* small = value("enex_import_100mb_peak_rss_mb");
  const double* large = value("enex_import_1gb_peak_rss_mb");
  // Close to 1 when memory does not grow with the export: 60 MB against 50 MB prints 1.20 x.
  if (small && large) std::printf("enex_import_1gb_vs_100mb_rss_ratio %.2f x\n", *large / *small);
}

// The names here must match, letter for letter, those the benchmarks pass to recordSample and
// recordValue. A figure whose name is not found is dropped without a message, so rename both sides
// together.
void printFigures() {
  lineBesideBaseline("bridge_select_10k", "baseline_select_10k");
  if (const auto* list = samples("bridge_select_10k_list"))
    line("bridge_select_10k_list_ms", percentile(*list, 50), "ms");
  if (const double* kb = value("select_10k_kb")) line("select_10k_kb", *kb, "kB");
  if (const double* kb = value("select_10k_list_kb")) line("select_10k_list_kb", *kb, "kB");
  if (const double* bytes = value("select_10k_avg_content_bytes"))
    std::printf("select_10k_avg_content_bytes %.0f B\n", *bytes);
  lineBesideBaseline("bridge_insert_1k", "baseline_insert_1k");
  if (const auto* search = samples("search_notes_100k")) {
    line("search_notes_100k_p95_ms", percentile(*search, 95), "ms");
    line("search_notes_100k_p50_ms", percentile(*search, 50), "ms");
    std::printf("search_notes_100k_queries %zu n\n", search->size());
    if (const double* hits = value("search_notes_100k_queries_with_hits"))
      std::printf("search_notes_100k_queries_with_hits %.0f n\n", *hits);
    if (const double* bounded = value("search_notes_100k_queries_bounded"))
      std::printf("search_notes_100k_queries_bounded %.0f n\n", *bounded);
    if (const double* setup = value("search_notes_100k_setup_s"))
      line("search_notes_100k_setup_s", *setup, "s");
  }
  if (const auto* update = samples("update_with_snapshot"))
    line("update_with_snapshot_ms", percentile(*update, 50), "ms");
  if (const auto* exported = samples("backup_export_100k"))
    line("backup_export_100k_ms", percentile(*exported, 50), "ms");
  if (const auto* imported = samples("backup_import_100k"))
    line("backup_import_100k_ms", percentile(*imported, 50), "ms");
  if (const double* size = value("backup_file_mb")) line("backup_file_mb", *size, "MB");
  if (const auto* markdown = samples("markdown_import_2k"))
    line("markdown_import_2k_ms", percentile(*markdown, 50), "ms");
  lineBesideBaseline("sync_apply_1k", "baseline_sync_apply_1k");
  // The second name serves as the baseline, so this prints tag_filter_100k_ms,
  // tag_filter_100k_list_ms and tag_filter_100k_ratio.
  lineBesideBaseline("tag_filter_100k", "tag_filter_100k_list");
  if (const auto* search = samples("tag_search_100k"))
    line("tag_search_100k_ms", percentile(*search, 50), "ms");
  if (const double* kept = value("tag_filter_100k_notes_kept"))
    std::printf("tag_filter_100k_notes_kept %.0f n\n", *kept);
  // The encrypted folder's pass beside the plain one of the same run.
  const auto* encrypted = samples("sync_apply_1k_encrypted");
  // Compared by hand because lineBesideBaseline would print sync_apply_1k_ms a second time.
  const auto* plainPass = samples("sync_apply_1k");
  if (encrypted && plainPass) {
    double e = percentile(*encrypted, 50), p = percentile(*plainPass, 50);
    line("sync_apply_1k_encrypted_ms", e, "ms");
    std::printf("sync_apply_1k_encrypted_ratio %.2f x\n", e / p);
  }
  if (const auto* unlock = samples("sync_unlock")) line("sync_unlock_ms", percentile(*unlock, 50), "ms");
  lineBesideBaseline("enex_import_10k", "baseline_enex_import_10k");
  if (const double* size = value("enex_import_10k_file_mb")) line("enex_import_10k_file_mb", *size, "MB");
  printEnexMemory();
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the loop: it takes the --benchmark_* flags it knows out of argv, and the
  // loop answers anything it does not recognise with the usage text.
  benchmark::Initialize(&argc, argv);
  std::string corpusDir, enexOut;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus=", 9) == 0) {
      corpusDir = argv[i] + 9;
    } else if (std::strncmp(argv[i], "--make-corpus=", 14) == 0) {
      // Writes the generated corpus for a plain clone and ends.
      auto made = makeCorpus(argv[i] + 14);
      // Handled inside the loop, so this mode needs neither a corpus nor XDG_CONFIG_HOME, and
      // arguments after it are not looked at.
      if (!made) std::fprintf(stderr, "make corpus: %s\n", made.error().message.c_str());
      return made ? 0 : 1;
    } else if (std::strncmp(argv[i], "--make-enex=", 12) == 0) {
      // Writes the memory figures' export of MB megabytes (FILE:MB) for profiling by hand, and ends.
      enexOut = argv[i] + 12;
    } else {
      std::fprintf(stderr, "usage: %s --corpus=DIR [--benchmark_* | --make-enex=FILE:MB] | --make-corpus=DIR\n",
                   argv[0]);
      return 2;
    }
  }
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Unset, empty and relative values are all refused, for --make-enex as well. Exit status 2
  // stands for bad arguments or setup, 1 for work that failed.
  if (!config || *config != '/') {
    std::fprintf(stderr, "XDG_CONFIG_HOME must name a scratch folder (an absolute path)\n");
    return 2;
  }
  Corpus text = Corpus::load(corpusDir);
  if (text.empty()) {
    std::fprintf(stderr, "no Markdown pages under --corpus=%s\n", corpusDir.c_str());
    return 2;
  }
  if (!enexOut.empty()) {
    // The last colon splits the argument, so the path may hold colons itself: /tmp/a:b.enex:100
    // gives /tmp/a:b.enex and 100. With no colon the size becomes 0 and is refused below.
    const auto colon = enexOut.rfind(':');
    const double mb = colon == std::string::npos ? 0 : std::atof(enexOut.c_str() + colon + 1);
    if (mb <= 0) {
      std::fprintf(stderr, "--make-enex wants FILE:MB\n");
      return 2;
    }
    // Megabytes are decimal and may be fractions: 0.5 asks for 500,000 bytes. The note limit of 0
    // leaves size as the only limit, and seed 77 has to stay equal to the one in the memory
    // benchmark for both to write the same export.
    auto made = writeEnexExport(enexOut.substr(0, colon), text, 0, static_cast<std::uintmax_t>(mb * 1e6), 77);
    if (!made) std::fprintf(stderr, "make enex: %s\n", made.error().message.c_str());
    else std::fprintf(stderr, "%zu notes, %zu pictures, %ju bytes\n", made->notes, made->images, made->bytes);
    return made ? 0 : 1;
  }
  // `text` is moved from here, so whatever reads it, such as the --make-enex branch, has to stay
  // above.
  setEnvironment(config, std::move(text));
  setCorpusDir(corpusDir);

  Reporter reporter;
  // The console reporter would otherwise put its table on standard output, among the figure lines.
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Runs after a failure too, so the figures that were recorded still appear; only the exit status
  // tells that the set may be incomplete.
  printFigures();
  return reporter.failed ? 1 : 0;
}
