#pragma once

#include <memory>
#include <string_view>

#include "core/clock.h"
#include "db/database.h"

// What every fuzz target shares: a scratch database, loud failures, field splitting.
namespace corvella::fuzz {

// Prints "<program>: what: detail" and aborts, so libFuzzer keeps the input.
[[noreturn]] void fail(const char* what, std::string_view detail);

// Points XDG_CONFIG_HOME at a fresh scratch folder that is removed at exit.
void useScratchConfig();

// Opens the data folder's database; the file is scratch, so durability is off.
std::unique_ptr<Database> openScratchDatabase(const Clock& clock);

// Runs a reset script in one transaction.
void resetTables(Database& db, const char* script);

// The file passes integrity_check and both full-text indexes agree with their tables.
void checkDatabase(Database& db);

// Splits off the text up to the next line feed; the last field takes the rest.
std::string_view nextField(std::string_view& rest, bool last = false);

}  // namespace corvella::fuzz
