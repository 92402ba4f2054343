#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"

namespace corvella::bench {

// Set once by main: the folder the databases go in and the text they are filled with.
void setEnvironment(std::filesystem::path configRoot, Corpus corpus);
const Corpus& corpus();
// The folder the corpus was read from, for figures that read its files.
void setCorpusDir(std::filesystem::path dir);
const std::filesystem::path& corpusDir();

// The moment every benchmark clock starts at: 2026-03-10T12:00:00Z.
TimePoint benchStart();

// Opens the program's database in a folder of its own under the configuration
// root (each benchmark gets a fresh file), through the same openDB the app uses.
Result<std::unique_ptr<Database>> openBenchDB(const std::string& name, const Clock& clock);

// The file openBenchDB(name) opened, for readers that bypass the host.
std::filesystem::path benchDBFile(const std::string& name);

// Stores notes in one transaction straight through the database handle (the
// full-text triggers still run); every `deletedEvery`-th note goes to the trash.
Result<void> storeNotes(Database& db, const std::vector<NoteText>& notes, int deletedEvery = 0);

// `count` notes of at least `minBytes` content each, the same for the same seed.
std::vector<NoteText> makeNotes(std::size_t count, std::size_t minBytes, unsigned seed);

}  // namespace corvella::bench
