/*
 * Sets up and checks a throwaway database for fuzz targets, ending the process through fail when a
 * checked step goes wrong. openHarness makes the scratch folder before it opens the database,
 * because openDB is given no path. The database helpers unwrap results themselves, so callers
 * never handle an error.
 */
#include "fuzz_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "db/open_db.h"

namespace corvella::fuzz {
namespace {

std::filesystem::path& scratchRoot() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

void fail(const char* what, std::string_view detail) {
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "%s: %s: %.*s\n", program_invocation_short_name, what,
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void useScratchConfig() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvella-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name from here on.
  if (!::mkdtemp(pattern.data())) fail("mkdtemp", pattern);
  ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
  // Storing the path before registering the handler matters: the static is then destroyed after
  // the handler has run.
  scratchRoot() = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(scratchRoot(), ec);
  });
}

std::unique_ptr<Database> openScratchDatabase(const Clock& clock) {
  auto db = openDB(clock);
  if (!db) fail("openDB", db.error().message);
  (void)(*db)->exec("PRAGMA synchronous = OFF");
  return std::move(*db);
}

Harness* openHarness() {
  useScratchConfig();
  auto* harness = new Harness;
  harness->db = openScratchDatabase(harness->clock);
  return harness;
}

std::int64_t scalar(Database& db, const std::string& sql, const SqlArgs& args) {
  auto n = db.scalar(sql, args);
  if (!n) fail(sql.c_str(), n.error().message);
  return *n;
}

void resetTables(Database& db, const char* script) {
  auto tx = db.begin();
  if (!tx) fail("begin reset", tx.error().message);
  if (auto done = db.exec(script); !done) fail("reset", done.error().message);
  if (auto done = tx->commit(); !done) fail("commit reset", done.error().message);
}

void checkDatabase(Database& db) {
  auto rows = db.query("PRAGMA integrity_check");
  if (!rows) fail("integrity_check", rows.error().message);
  auto row = rows->step();
  if (!row || !*row || rows->columnText(0) != "ok")
    fail("integrity_check", row && *row ? rows->columnText(0) : "no answer");
  // Rank 1 makes FTS5 compare the index with its content table, beyond checking the index's own
  // structure.
  for (const char* fts : {"notes_fts", "tasks_fts"}) {
    auto ran = db.run(std::string("INSERT INTO ") + fts + "(" + fts +
                      ", rank) VALUES ('integrity-check', 1)");
    if (!ran) fail(fts, ran.error().message);
  }
}

std::string_view nextField(std::string_view& rest, bool last) {
  if (last) return std::exchange(rest, {});
  // "a\nb" returns "a" and leaves "b"; without a line feed the whole text is returned and rest
  // becomes empty.
  auto end = rest.find('\n');
  std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return field;
}

}  // namespace corvella::fuzz
