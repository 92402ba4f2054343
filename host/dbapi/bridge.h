#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/result.h"
#include "db/database.h"
#include "dbapi/arguments.h"
#include "dbapi/query_options.h"
#include "dbapi/rows.h"

namespace corvella {

// The table-level query language the UI speaks: five operations that take a
// table name and JSON text and answer rows JSON. Names reach SQL text only
// after the registry admits them; every value is a bound parameter.
//
// The host's own code calls the typed forms (select ... remove), which the
// text operations call once they have parsed their arguments: no JSON text
// is written only to be read back.
class QueryBridge {
 public:
  QueryBridge(Database& db, const Clock& clock) : db_(db), clock_(clock) {}

  // The rows that pass the filters, in the given order, up to the limit.
  Result<Rows> select(std::string_view table, const QueryOptions& options = {});
  // Every row of a table as select without options answers them, one at a
  // time, in no array; the first error `take` answers ends the read.
  Result<void> eachRow(std::string_view table, const TakeRow& take);
  // Inserts (or merges by key) the rows in one transaction, all or none, and
  // answers the stored rows read back by key. Every row must be an object.
  Result<Rows> insert(std::string_view table, Rows rows);
  Result<Rows> upsert(std::string_view table, Rows rows);
  // Sets the values on the rows that pass the filters (stamping `updated_at`
  // where the table has it and the values lack it) and answers those rows.
  // `keep` says when a note's replaced text is kept whatever the quiet interval.
  Result<Rows> update(std::string_view table, Values values, const std::vector<Filter>& filters,
                      const KeepStored& keep = {});
  // Deletes the rows that pass the filters; no filters is refused.
  Result<void> remove(std::string_view table, const std::vector<Filter>& filters);

  Result<std::string> DBSelect(std::string_view table, std::string_view options);
  Result<std::string> DBInsert(std::string_view table, std::string_view rows);
  Result<std::string> DBUpsert(std::string_view table, std::string_view rows);
  Result<std::string> DBUpdate(std::string_view table, std::string_view values,
                               std::string_view options);
  Result<std::string> DBDelete(std::string_view table, std::string_view options);
  // Runs a JSON array of insert, upsert, update and delete steps in one
  // transaction: all or nothing. Answers the array of the steps' answers; the
  // first failure's error comes back unchanged and nothing is stored.
  Result<std::string> DBBatch(std::string_view steps);

  // Inserts (or with `upsert` merges) rows in one transaction, all or none,
  // without reading them back; answers how many.
  Result<std::size_t> storeRows(std::string_view table, Json::array_t rows, bool upsert);

  // The host timestamp of now.
  std::string nowISO() const { return formatISO(clock_.now()); }

 private:
  Result<Rows> insertRows(std::string_view table, Rows rows, bool upsert);
  Result<std::string> insertText(std::string_view table, std::string_view rows, bool upsert);
  // Writes rows inside the caller's transaction, taking their text values;
  // answers their distinct keys in order when asked to.
  Result<std::vector<Json>> writeRows(const TableInfo& info, Json::array_t& rows, bool upsert,
                                      bool collectKeys = true);
  Result<Rows> readBack(const TableInfo& info, const std::vector<Json>& keys);

  Database& db_;
  const Clock& clock_;
};

// Fills `id`, `user_id` and `created_at` where the table has them and the row
// lacks them (absent, null or empty text).
void prepareRow(const TableInfo& table, Json& row, const std::string& now);

}  // namespace corvella
