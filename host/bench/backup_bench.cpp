// A full JSON backup of a large workspace and its import into an empty
// database, through the same exportBackup and importBackup the dialogs call.
#include <benchmark/benchmark.h>

#include "backup/json_backup.h"
#include "bench/bench_env.h"
#include "bench/figures.h"
#include "core/data_dir.h"
#include "core/uuid.h"

namespace corvella::bench {
namespace {

// 100,000 rows in all, spread across the tables the way a long-used workspace holds them.
constexpr std::size_t kNotes = 60'000;
// Each count feeds both an insert loop and kRows, so changing one here resizes the workspace and
// the expected import count together.
constexpr std::size_t kFolders = 10'000;
constexpr std::size_t kTasks = 20'000;
constexpr std::size_t kBoards = 500;
constexpr std::size_t kColumns = 4'500;
constexpr std::size_t kReminders = 5'000;
// Must equal the rows that storeNotes and storeOtherRows insert, because the benchmark stops with
// an error when importBackup reports another count. A new table filled there needs its count added
// here.
constexpr std::int64_t kRows = kNotes + kFolders + kTasks + kBoards + kColumns + kReminders;

// A short name cut from a corpus sentence, as a folder or column is called.
std::string shortName(const std::string& sentence) {
  // A title such as "tar: Archive files" becomes "tar". Without a colon, find returns npos and
  // substr keeps the whole sentence.
  std::string name = sentence.substr(0, sentence.find(':'));
  if (name.size() > 32) {
    // The search for a space starts at index 32 and goes backwards, so the cut falls between words
    // and leaves at most 32 bytes. With no space there, or only a leading one, the name is cut at
    // 32 bytes flat.
    const auto space = name.rfind(' ', 32);
    name.resize(space == std::string::npos || space == 0 ? 32 : space);
  }
  return name;
}

// Folders (a third nested), boards, columns, tasks (a third with a description,
// labels and a checklist) and reminders, named from corpus text.
Result<void> storeOtherRows(Database& db) {
  // One text for each row stored below: 10,000 + 500 + 4,500 + 20,000 + 5,000 = 40,000. The seed
  // differs from the 60 used for the notes, so the two sets are drawn separately.
  const auto text = makeNotes(kFolders + kBoards + kColumns + kTasks + kReminders, 0, 61);
  std::size_t next = 0;
  // Each call uses up one text and there is no bounds check, so the loops may call it once per row
  // and no more.
  auto sentence = [&] { return text[next++].title; };
  const std::string created = formatISO(benchStart());
  const std::string user(kLocalUserId);
  std::vector<std::string> folders, boards, columns;

  CV_ASSIGN(tx, db.begin());
  for (std::size_t i = 0; i < kFolders; ++i) {
    folders.push_back(newUUID());
    // Folder 2 goes under folder 1, folder 5 under folder 4. The parent index is never itself 2
    // modulo 3, so nesting stays one level deep, and the parent's row is already inserted.
    SqlValue parent = i % 3 == 2 ? SqlValue(folders[i - 1]) : SqlValue(nullptr);
    CV_TRY(
        db.run("INSERT INTO folders (id, name, user_id, created_at, position, parent_id, color) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {folders.back(), shortName(sentence()), user, created, double(i), parent,
                std::string("#4f7cac")}));
  }
  for (std::size_t i = 0; i < kBoards; ++i) {
    boards.push_back(newUUID());
    CV_TRY(
        db.run("INSERT INTO kanban_boards (id, name, user_id, created_at, updated_at) "
               "VALUES (?, ?, ?, ?, ?)",
               {boards.back(), shortName(sentence()), user, created, created}));
  }
  for (std::size_t i = 0; i < kColumns; ++i) {
    columns.push_back(newUUID());
    // 500 and 9 share no factor, so each board gets nine columns with nine different positions.
    // Board 0 takes columns 0, 500, 1000 and so on up to 4000, at positions 0, 5, 1, 6, 2, 7, 3,
    // 8, 4, and just one of them is the default.
    CV_TRY(
        db.run("INSERT INTO kanban_columns (id, name, position, user_id, is_default, board_id, "
               "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {columns.back(), shortName(sentence()), double(i % 9), user,
                std::int64_t(i % 9 == 0), boards[i % kBoards], created}));
  }
  for (std::size_t i = 0; i < kTasks; ++i) {
    const bool detailed = i % 3 == 0;
    // Bound before sentence() moves next on, so that a task's text and its description come from
    // the same note.
    const NoteText& source = text[next];
    CV_TRY(
        db.run("INSERT INTO tasks (id, text, completed, user_id, created_at, position, "
               "column_id, description, labels, checklist) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {newUUID(), sentence(), std::int64_t(i % 4 == 0), user, created, double(i),
                columns[i % kColumns],
                detailed ? SqlValue(source.content.substr(0, 400)) : SqlValue(nullptr),
                detailed ? SqlValue(std::string(R"(["work","later"])")) : SqlValue(nullptr),
                detailed ? SqlValue(std::string(R"([{"text":"check","done":false}])"))
                         : SqlValue(nullptr)}));
  }
  const char* repeats[] = {"none", "daily", "weekly", "monthly"};
  for (std::size_t i = 0; i < kReminders; ++i) {
    // The day runs from 10 to 28, which is always two digits and a real day in April, so it needs
    // no padding.
    CV_TRY(
        db.run("INSERT INTO reminders (id, text, date, time, completed, user_id, repeat) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {newUUID(), sentence(), std::string("2026-04-") + std::to_string(10 + i % 19),
                std::string(i % 2 ? "09:30" : "18:00"), std::int64_t(i % 5 == 0), user,
                std::string(repeats[i % 4])}));
  }
  // SQLite can't checkpoint inside an open write transaction, so the commit has to come first.
  CV_TRY(tx.commit());
  return db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Each iteration exports the workspace, then imports that file into a fresh database.
void BM_Backup100k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  auto source = openBenchDB("backup", clock);
  if (!source) return state.SkipWithError(source.error().message.c_str());
  if (auto stored = storeNotes(**source, makeNotes(kNotes, 0, 60)); !stored)
    return state.SkipWithError(stored.error().message.c_str());
  if (auto stored = storeOtherRows(**source); !stored)
    return state.SkipWithError(stored.error().message.c_str());

  int round = 0;
  for (auto _ : state) {
    // These clock readings feed the printed figures, while the pauses below only affect Google
    // Benchmark's own table.
    auto start = std::chrono::steady_clock::now();
    auto file = exportBackup(**source, clock);
    recordSample("backup_export_100k", msSince(start));
    if (!file) return state.SkipWithError(file.error().message.c_str());
    // Decimal megabytes. Each round replaces the value, so the last export's size is the one
    // printed.
    recordValue("backup_file_mb", double(file->size()) / 1e6);

    state.PauseTiming();
    // A new name each round gives a new folder, so every import starts from an empty database.
    const std::string name = "backup-import-" + std::to_string(round++);
    auto target = openBenchDB(name, clock);
    if (!target) return state.SkipWithError(target.error().message.c_str());
    state.ResumeTiming();

    // Restarted here so that opening the target database doesn't count towards the import time.
    start = std::chrono::steady_clock::now();
    auto count = importBackup(**target, clock, *file);
    recordSample("backup_import_100k", msSince(start));
    if (!count) return state.SkipWithError(count.error().message.c_str());
    if (*count != kRows) return state.SkipWithError("the import read a different number of rows");

    // Only one copy of the workspace at a time beyond the source.
    state.PauseTiming();
    // Destroys the Database before its files are deleted.
    target->reset();
    // Two parents up from <root>/<name>/Corvella/corvella.db is <root>/<name>, so the round's
    // whole folder goes and the source's stays.
    std::filesystem::remove_all(benchDBFile(name).parent_path().parent_path());
    state.ResumeTiming();
  }
}

// With two samples, the nearest-rank median is rank 1, so the printed time is the faster of the
// two rounds.
BENCHMARK(BM_Backup100k)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
