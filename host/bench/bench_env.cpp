/*
 * Holds the process-wide settings of a benchmark run and builds databases and notes from them. The
 * configuration root, the corpus and its folder live in function-local statics. setEnvironment has
 * to run first: openBenchDB and benchDBFile build their paths from the root, and makeNotes draws
 * from the corpus, which must have at least one page.
 */
#include "bench/bench_env.h"

#include <cstdlib>
#include <ctime>

#include "core/data_dir.h"
#include "core/uuid.h"
#include "db/open_db.h"

namespace corvella::bench {
namespace {

std::filesystem::path& root() {
  static std::filesystem::path path;
  return path;
}

Corpus& corpusStore() {
  static Corpus text;
  return text;
}

}  // namespace

void setEnvironment(std::filesystem::path configRoot, Corpus text) {
  root() = std::move(configRoot);
  corpusStore() = std::move(text);
}

const Corpus& corpus() { return corpusStore(); }

namespace {
std::filesystem::path& corpusFolder() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

void setCorpusDir(std::filesystem::path dir) { corpusFolder() = std::move(dir); }
const std::filesystem::path& corpusDir() { return corpusFolder(); }

TimePoint benchStart() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  // Months count from zero, so 2 is March.
  t.tm_mon = 2;
  t.tm_mday = 10;
  t.tm_hour = 12;
  // timegm reads the fields as UTC, so the moment is the same in every time zone.
  return std::chrono::system_clock::from_time_t(timegm(&t));
}

Result<std::unique_ptr<Database>> openBenchDB(const std::string& name, const Clock& clock) {
  // openDB finds its folder through $XDG_CONFIG_HOME, so point it at this benchmark's own.
  std::string folder = (root() / name).string();
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  // Kept in a variable so that the environment is put back on failure too. The variable belongs to
  // the whole process, so calls must not overlap between threads.
  auto db = openDB(clock);
  ::setenv("XDG_CONFIG_HOME", root().c_str(), 1);
  return db;
}

std::filesystem::path benchDBFile(const std::string& name) {
  // Must match the path openDB uses below $XDG_CONFIG_HOME.
  return root() / name / "Corvella" / "corvella.db";
}

Result<void> storeNotes(Database& db, const std::vector<NoteText>& notes, int deletedEvery) {
  const std::string created = formatISO(benchStart());
  CV_ASSIGN(tx, db.begin());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Zero or less deletes nothing and also keeps the modulo from dividing by zero. With 10, notes
    // 0, 10, 20 and so on are deleted.
    const bool deleted = deletedEvery > 0 && i % deletedEvery == 0;
    CV_TRY(db.run(
        "INSERT INTO notes (id, title, content, user_id, pinned, created_at, updated_at, "
        "position, is_deleted, deleted_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {newUUID(), notes[i].title, notes[i].content, std::string(kLocalUserId),
         std::int64_t(i % 50 == 0), created, created, double(i), std::int64_t(deleted),
         deleted ? SqlValue(created) : SqlValue(nullptr)}));
  }
  CV_TRY(tx.commit());
  // Start every measurement from a checkpointed file rather than a long write-ahead log.
  return db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::vector<NoteText> makeNotes(std::size_t count, std::size_t minBytes, unsigned seed) {
  // One generator runs through all the notes, so a smaller count with the same seed and minBytes
  // gives the first notes of a larger one.
  std::mt19937_64 rng(seed);
  std::vector<NoteText> notes;
  notes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) notes.push_back(corpus().note(rng, minBytes));
  return notes;
}

}  // namespace corvella::bench
