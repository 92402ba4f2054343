// The peak resident memory of `corvella import` (the release program, as a
// user runs it, on the database directly) reading Evernote exports of 100 MB
// and, with CORVELLA_BENCH_ENEX_1GB=1, 1 GB: the export is read note by note,
// so the figure should not grow with the file. A 1 MB export is the same-run
// baseline: what the program costs before the file's size counts.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "bench/bench_env.h"
#include "bench/enex_export.h"
#include "bench/figures.h"
#include "core/data_dir.h"

extern char** environ;

namespace corvella::bench {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTimeProgram = "/usr/bin/time";

struct Run {
  double peakMb = 0;
  double seconds = 0;
};

// The release program beside this benchmark's folder.
fs::path corvellaProgram() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "corvella";
}

// Runs `corvella import FILE --from enex` into a fresh data folder, with no
// session bus so that it never hands the import to a running window. GNU
// time reads the peak: a child's own maximum resident size from the kernel
// counts its parent's pages when the parent is as large as this benchmark.
Result<Run> importInChild(const fs::path& file, const fs::path& home) {
  const fs::path program = corvellaProgram();
  const fs::path peakFile = home / "peak-kib";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (!entry.starts_with("XDG_CONFIG_HOME=") && !entry.starts_with("DBUS_SESSION_BUS_ADDRESS="))
      env.emplace_back(entry);
  }
  env.push_back("XDG_CONFIG_HOME=" + home.string());
  env.push_back("DBUS_SESSION_BUS_ADDRESS=disabled:");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {kTimeProgram, "-f", "%M", "-o", peakFile.string(), program.string(),
                                   "import",     file.string(), "--from", "enex"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, kTimeProgram, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return Error{std::string("start ") + kTimeProgram + ": " + std::strerror(spawned)};
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return Error{"wait for corvella import: " + std::string(std::strerror(errno))};
  const double seconds = msSince(start) / 1000.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return Error{"corvella import " + file.filename().string() + " failed"};
  CV_ASSIGN(peak, readFile(peakFile));
  const double kib = std::atof(peak.c_str());
  if (kib <= 0) return Error{"no peak memory from " + std::string(kTimeProgram)};
  return Run{kib / 1024.0, seconds};
}

// Writes an export of `bytes`, imports it in a child and leaves nothing behind.
Result<Run> measure(const std::string& name, std::uintmax_t bytes) {
  const fs::path home = benchDBFile("enex-memory-" + name).parent_path().parent_path();
  std::error_code ec;
  fs::create_directories(home, ec);
  const fs::path file = home / (name + ".enex");
  auto written = writeEnexExport(file, corpus(), 0, bytes, 77);
  auto run = written ? importInChild(file, home) : Result<Run>(written.error());
  fs::remove_all(home, ec);
  return run;
}

void BM_EnexImportMemory(benchmark::State& state) {
  struct Size {
    const char* name;
    std::uintmax_t bytes;
  };
  std::vector<Size> sizes = {{"1mb", 1'000'000}, {"100mb", 100'000'000}};
  const char* large = std::getenv("CORVELLA_BENCH_ENEX_1GB");
  if (large && std::string_view(large) == "1") sizes.push_back({"1gb", 1'000'000'000});
  for (auto _ : state) {
    for (const Size& size : sizes) {
      auto run = measure(size.name, size.bytes);
      if (!run) return state.SkipWithError(run.error().message.c_str());
      recordValue(std::string("enex_import_") + size.name + "_peak_rss_mb", run->peakMb);
      recordValue(std::string("enex_import_") + size.name + "_s", run->seconds);
    }
  }
}

BENCHMARK(BM_EnexImportMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvella::bench
