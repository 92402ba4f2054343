// An Evernote export of 10,000 notes of 1-5 KB with 2,000 pictures through
// the importer the window and the command line share, into an empty
// database. The same-run baseline is the least a program could do to store
// the same notes: the rows the import made, written into a fresh database of
// the same schema with one prepared INSERT each in one transaction, the
// index triggers off while they go in and the index built once at the end
// (through the triggers, one statement a note, it took three times as long),
// and the same pictures written as plain files.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_env.h"
#include "bench/enex_export.h"
#include "bench/figures.h"
#include "attachments/attachments.h"
#include "core/data_dir.h"
#include "core/uuid.h"
#include "dbapi/bulk_write.h"
#include "import/import_notes.h"

namespace corvella::bench {
namespace {

namespace fs = std::filesystem;
constexpr std::size_t kNotes = 10'000;

struct StoredNote {
  std::string title, content, createdAt, updatedAt, tags;
};

// What an import stored, to write again as the baseline.
struct Stored {
  std::string folder;
  std::vector<StoredNote> notes;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
};

Result<Stored> readStored(Database& db, const fs::path& attachments) {
  Stored stored;
  CV_ASSIGN(folder, db.query("SELECT name FROM folders"));
  CV_ASSIGN(hasFolder, folder.step());
  if (hasFolder) stored.folder = folder.columnText(0);
  CV_ASSIGN(rows, db.query("SELECT title, content, created_at, updated_at, tags FROM notes"));
  while (true) {
    CV_ASSIGN(more, rows.step());
    if (!more) break;
    stored.notes.push_back({std::string(rows.columnText(0)), std::string(rows.columnText(1)),
                            std::string(rows.columnText(2)), std::string(rows.columnText(3)),
                            std::string(rows.columnText(4))});
  }
  for (const auto& entry : fs::directory_iterator(attachments)) {
    CV_ASSIGN(bytes, readFile(entry.path()));
    stored.files.emplace_back(entry.path().filename().string(), std::move(bytes));
  }
  return stored;
}

// One transaction of plain INSERTs and one index build, and the files written with stdio.
Result<void> writePlainly(Database& db, const Stored& stored, const fs::path& attachments) {
  CV_ASSIGN(tx, db.begin());
  CV_TRY(pauseIndex(db, "notes"));
  const std::string folderId = newUUID();
  CV_TRY(db.run("INSERT INTO folders (id, name, user_id, created_at, position) VALUES (?, ?, ?, ?, 0)",
                {folderId, stored.folder, std::string(kLocalUserId), formatISO(benchStart())}));
  for (const StoredNote& note : stored.notes) {
    CV_ASSIGN(insert, db.prepared("INSERT INTO notes (id, title, content, user_id, folder_id, created_at, "
                                  "updated_at, tags) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                  {newUUID(), note.title, note.content, std::string(kLocalUserId), folderId,
                                   note.createdAt, note.updatedAt, note.tags}));
    CV_TRY(insert.step());
  }
  for (const auto& [name, bytes] : stored.files) {
    std::FILE* out = std::fopen((attachments / name).c_str(), "wb");
    if (!out) return Error{"write " + name + ": cannot be opened"};
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) return Error{"write " + name + ": failed"};
  }
  CV_TRY(rebuildIndex(db, "notes"));
  return tx.commit();
}

void emptyFolder(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
}

void BM_EnexImport10k(benchmark::State& state) {
  ManualClock clock{benchStart()};
  const fs::path home = benchDBFile("enex-export").parent_path();
  std::error_code ec;
  fs::create_directories(home, ec);
  const fs::path file = home / "Notebook.enex";
  auto written = writeEnexExport(file, corpus(), kNotes, 0, 33);
  if (!written) return state.SkipWithError(written.error().message.c_str());
  recordValue("enex_import_10k_file_mb", static_cast<double>(written->bytes) / 1e6);
  recordValue("enex_import_10k_images", static_cast<double>(written->images));
  auto attachments = attachmentsDir();
  if (!attachments) return state.SkipWithError(attachments.error().message.c_str());

  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = "enex-" + std::to_string(round++);
    emptyFolder(*attachments);
    auto db = openBenchDB(name, clock);
    if (!db) return state.SkipWithError(db.error().message.c_str());
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    auto report = importNotes(**db, clock, {file, ImportFormat::Enex, ""});
    recordSample("enex_import_10k", msSince(start));
    if (!report) return state.SkipWithError(report.error().message.c_str());
    if (report->notes != kNotes || report->attachments != written->images)
      return state.SkipWithError("not every note or picture was stored");

    state.PauseTiming();
    auto stored = readStored(**db, *attachments);
    if (!stored) return state.SkipWithError(stored.error().message.c_str());
    db->reset();
    emptyFolder(*attachments);
    auto plain = openBenchDB(name + "-plain", clock);
    if (!plain) return state.SkipWithError(plain.error().message.c_str());
    start = std::chrono::steady_clock::now();
    auto wrote = writePlainly(**plain, *stored, *attachments);
    recordSample("baseline_enex_import_10k", msSince(start));
    if (!wrote) return state.SkipWithError(wrote.error().message.c_str());
    plain->reset();
    fs::remove_all(benchDBFile(name).parent_path().parent_path(), ec);
    fs::remove_all(benchDBFile(name + "-plain").parent_path().parent_path(), ec);
    state.ResumeTiming();
  }
  emptyFolder(*attachments);
  fs::remove(file, ec);
}

BENCHMARK(BM_EnexImport10k)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvella::bench
