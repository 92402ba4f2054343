#pragma once

#include <cstdint>
#include <string_view>

#include "core/result.h"
#include "db/database.h"
#include "db/schema.h"

namespace corvella {

// Sizes for writing many rows in one transaction: a page cache that holds
// what the transaction touches, so pages are not spilled to the log and
// written again, and a buffer of pending full-text terms big enough that the
// index is not flushed in many small segments for merges to rewrite. Started
// inside the caller's transaction; `finish` puts the term buffer back before
// the commit, and the page cache goes back when the scope ends.
class BulkWrite {
 public:
  static Result<BulkWrite> start(Database& db, const FullTextIndex* index);
  Result<void> finish();

  BulkWrite(BulkWrite&& other) noexcept : db_(other.db_), index_(other.index_), cache_(other.cache_) {
    other.db_ = nullptr;
  }
  BulkWrite& operator=(BulkWrite&&) = delete;
  ~BulkWrite();

 private:
  BulkWrite(Database& db, const FullTextIndex* index, std::int64_t cache)
      : db_(&db), index_(index), cache_(cache) {}
  Database* db_;
  const FullTextIndex* index_;
  std::int64_t cache_;
};

// For writing many rows of a table inside the caller's transaction:
// indexing row by row through the triggers costs more than reading the table
// once when it is done. `pauseIndex` drops the table's full-text triggers;
// `rebuildIndex` fills the index from the whole table, with a wide term
// buffer, and makes the triggers again. Both do nothing for a table without
// an index.
Result<void> pauseIndex(Database& db, std::string_view table);
Result<void> rebuildIndex(Database& db, std::string_view table);

}  // namespace corvella
