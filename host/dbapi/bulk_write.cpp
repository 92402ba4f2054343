/*
 * Speeds up large writes by enlarging SQLite's page cache and a full-text index's term buffer for
 * a while. A caller may pause a table's index, write its rows, then rebuild the index in one pass.
 */
#include "dbapi/bulk_write.h"

#include <string>

namespace corvella {
namespace {

// The page cache while writing (negative: KiB), and the term buffer in bytes
// beside the usual one.
constexpr std::int64_t kBulkCacheKiB = -131072;
constexpr std::int64_t kBulkTermBuffer = 256 << 20;
constexpr std::int64_t kTermBuffer = 1 << 20;

// FTS5 takes settings as an insert into the column named after the table, with the value in rank.
Result<void> setTermBuffer(Database& db, const FullTextIndex& index, std::int64_t bytes) {
  return db.exec(std::string("INSERT INTO ") + index.name + "(" + index.name +
                 ", rank) VALUES ('hashsize', " + std::to_string(bytes) + ")");
}

}  // namespace

Result<BulkWrite> BulkWrite::start(Database& db, const FullTextIndex* index) {
  CV_ASSIGN(cache, db.scalar("PRAGMA cache_size"));
  // Created before the cache changes, so a failure below still restores the old size.
  BulkWrite scope(db, index, cache);
  CV_TRY(db.exec("PRAGMA cache_size = " + std::to_string(kBulkCacheKiB)));
  if (index) CV_TRY(setTermBuffer(db, *index, kBulkTermBuffer));
  return scope;
}

Result<void> BulkWrite::finish() {
  // The destructor restores only the cache, so the term buffer needs this call.
  if (db_ && index_) CV_TRY(setTermBuffer(*db_, *index_, kTermBuffer));
  return {};
}

BulkWrite::~BulkWrite() {
  if (db_) (void)db_->exec("PRAGMA cache_size = " + std::to_string(cache_));
}

Result<void> pauseIndex(Database& db, std::string_view table) {
  const FullTextIndex* index = fullTextIndexOf(table);
  return index ? db.exec(index->dropTriggers) : Result<void>{};
}

Result<void> rebuildIndex(Database& db, std::string_view table) {
  const FullTextIndex* index = fullTextIndexOf(table);
  if (!index) return {};
  CV_ASSIGN(bulk, BulkWrite::start(db, index));
  CV_TRY(db.exec(std::string("INSERT INTO ") + index->name + "(" + index->name +
                 ") VALUES ('rebuild')"));
  // Triggers return after the rebuild, which has already indexed the rows written without them.
  CV_TRY(db.exec(index->createTriggers));
  return bulk.finish();
}

}  // namespace corvella
