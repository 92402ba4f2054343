#pragma once

#include <sqlite3.h>

namespace corvella {

// An FTS5 ranking function that scores a row as bm25() does, except that how
// many rows hold each phrase is given rather than counted over the whole
// index (the count walks every row of a broad phrase). It takes two numbers
// per phrase, in query order: rows seen holding the phrase, and how many rows
// were looked at to see them, 0 meaning the whole index. Given exact counts
// (rows, 0) it answers exactly what bm25() does.
inline constexpr const char* kSampledBm25 = "bm25_sampled";

// Registers the function on a connection; an SQLite result code.
int registerRankFunctions(sqlite3* handle);

}  // namespace corvella
