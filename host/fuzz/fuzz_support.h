#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "db/database.h"

// What every fuzz target shares: a scratch database, loud failures, field splitting.
namespace corvella::fuzz {

// Every target's "now", 2026-03-10T12:00:00Z, so the dates in its seed rows keep their meaning.
inline ManualClock fixedClock() {
  return ManualClock(std::chrono::system_clock::time_point(std::chrono::seconds(1773144000)));
}

// CORVELLA_FUZZ_VERBOSE=1 prints every answer, for reading a crash input.
inline bool verboseAnswers() { return std::getenv("CORVELLA_FUZZ_VERBOSE") != nullptr; }

// What a database target keeps between inputs.
struct Harness {
  ManualClock clock = fixedClock();
  std::unique_ptr<Database> db;
  bool verbose = verboseAnswers();
};

// For LLVMFuzzerInitialize: a scratch folder, then a harness with its database open.
Harness* openHarness();

// Prints "<program>: what: detail" and aborts, so libFuzzer keeps the input.
[[noreturn]] void fail(const char* what, std::string_view detail);

// Points XDG_CONFIG_HOME at a fresh scratch folder that is removed at exit.
void useScratchConfig();

// Opens the data folder's database; the file is scratch, so durability is off.
std::unique_ptr<Database> openScratchDatabase(const Clock& clock);

// A single number from the database (a count, mostly); a failed query fails the run.
std::int64_t scalar(Database& db, const std::string& sql, const SqlArgs& args = {});

// Runs a reset script in one transaction.
void resetTables(Database& db, const char* script);

// The file passes integrity_check and both full-text indexes agree with their tables.
void checkDatabase(Database& db);

// Splits off the text up to the next line feed; the last field takes the rest.
std::string_view nextField(std::string_view& rest, bool last = false);

}  // namespace corvella::fuzz
