/*
 * Builds and runs the SQL for reading and changing one table at a time, from JSON text or typed
 * arguments. Each operation looks its table up first and uses that entry to check the column names
 * that go into the statement. Inserts pass through writeRows, which needs a transaction opened by
 * its caller, and are then read back by the keys it collected. An update does its snapshot, write
 * and read-back inside one transaction. Errors travel up as results, and leaving before the commit
 * gives up the open transaction.
 */
#include "dbapi/bridge.h"

#include <unordered_set>

#include "core/data_dir.h"
#include "core/uuid.h"
#include "db/schema.h"
#include "dbapi/snapshot.h"

namespace corvella {
namespace {

// Read-back binds at most this many keys per statement, well under SQLite's variable limit.
constexpr std::size_t kReadBackChunk = 500;
// Rows per multi-row INSERT, and the arguments one statement may bind (SQLite's limit).
constexpr std::size_t kBatchRows = 256;
constexpr std::size_t kMaxArgs = 32766;

// Only the arguments in `where` are bound. The suffix and the select list become SQL text as they
// are, so a caller must pass names it has already checked.
Result<Rows> selectWhere(Database& db, const TableInfo& table, const WhereClause& where,
                         const std::string& suffix = {}, const std::string& list = "*",
                         const std::vector<std::pair<std::string, TextFinish>>& finish = {}) {
  CV_ASSIGN(args, toSqlArgs(where.args));
  CV_ASSIGN(rows, db.query("SELECT " + list + " FROM " + table.name + where.sql + suffix, args));
  CV_ASSIGN(array, rowsToArray(table.name, rows, finish));
  return std::move(array.get_ref<Rows&>());
}

// The select list for the columns asked for ("*" for none), each a stored
// column of the table or one it derives; also the derived ones asked for.
Result<std::string> selectList(const TableInfo& table, const std::vector<std::string>& columns,
                               std::vector<std::pair<std::string, TextFinish>>& derived) {
  if (columns.empty()) return std::string("*");
  std::string list;
  std::unordered_set<std::string_view> named;
  for (const std::string& column : columns) {
    // A column asked for twice is listed once, at its first place: id, title, id gives "id,
    // title".
    if (!named.insert(column).second) continue;
    std::string item = column;
    // A derived column is read from its source under its own name, and its finish is noted so that
    // the rows can be completed after the query. Any other name must be one the table allows,
    // because it becomes part of the SQL text.
    if (const DerivedColumn* d = table.derivedColumn(column)) {
      item = d->source + " AS " + d->name;
      derived.emplace_back(d->name, d->finish);
    } else if (!table.allows(column)) {
      return Error{"unknown column " + quoteName(column) + " in table " + quoteName(table.name)};
    }
    list += (list.empty() ? "" : ", ") + item;
  }
  return list;
}

// Missing, null and "" are blank; 0 and false are not, so they are kept as given.
bool isBlank(const Json& row, const char* key) {
  auto it = row.find(key);
  return it == row.end() || it->is_null() || (it->is_string() && it->get_ref<const std::string&>().empty());
}

// Puts each checked column's value in the form it is stored in, or refuses
// the write with the column's reason.
template <typename Cells>
Result<void> checkValues(const TableInfo& table, Cells& cells, const std::string& context) {
  for (const CheckedColumn& checked : table.checked) {
    auto cell = cells.find(checked.name);
    // Columns the caller did not give are passed over, so an update checks just the cells it
    // writes.
    if (cell == cells.end()) continue;
    // A row is a Json object, whose iterator gives the cell through value(); an update's values
    // are a plain map, whose iterator gives it through second.
    Json& value = [&]() -> Json& {
      if constexpr (std::is_same_v<Cells, Json>)
        return cell.value();
      else
        return cell->second;
    }();
    auto stored = checked.check(value);
    if (!stored) return wrap(context, stored.error());
    value = std::move(*stored);
  }
  return {};
}

}  // namespace

// The caller passes one `now` for all its rows, so rows filled in by the same insert share their
// creation time. A new id is set here before writeRows collects keys, which lets the read-back
// find the row.
void prepareRow(const TableInfo& table, Json& row, const std::string& now) {
  if (table.allows("id") && isBlank(row, "id")) row["id"] = newUUID();
  if (table.allows("user_id") && isBlank(row, "user_id")) row["user_id"] = kLocalUserId;
  if (table.allows("created_at") && isBlank(row, "created_at")) row["created_at"] = now;
}

namespace {

// The statement of a select, and the derived columns its rows are finished with.
struct SelectStatement {
  std::string sql;
  SqlArgs args;
  std::vector<std::pair<std::string, TextFinish>> derived;
};

// Shared by DBSelect and select, so both run the same SQL and differ only in how they hand over
// the rows. Only filter values are bound; ordering by created_at downwards with a limit of 10 adds
// " ORDER BY created_at DESC LIMIT 10" as text.
Result<SelectStatement> selectStatement(const TableInfo& table, const QueryOptions& options) {
  SelectStatement out;
  CV_ASSIGN(list, selectList(table, options.columns, out.derived));
  CV_ASSIGN(where, buildWhere(table, options.filters));
  CV_ASSIGN(args, toSqlArgs(where.args));
  out.args = std::move(args);
  std::string suffix;
  for (const OrderSpec& o : options.order) {
    // A column name cannot be a bound parameter, so an unknown one has to be refused before it
    // joins the SQL.
    if (!table.allows(o.column)) return Error{"unknown order column " + quoteName(o.column)};
    suffix += (suffix.empty() ? " ORDER BY " : ", ") + o.column + (o.ascending ? " ASC" : " DESC");
  }
  // A limit that is not positive adds no LIMIT, so all matching rows come back.
  if (options.limit > 0) suffix += " LIMIT " + std::to_string(options.limit);
  out.sql = "SELECT " + list + " FROM " + table.name + where.sql + suffix;
  return out;
}

}  // namespace

// Written as text straight from the rows: a list of 100,000 notes is read in one call.
Result<std::string> QueryBridge::DBSelect(std::string_view tableName, std::string_view optionsText) {
  CV_ASSIGN(table, validTable(tableName));
  CV_ASSIGN(options, parseOptions(optionsText));
  CV_ASSIGN(select, selectStatement(*table, options));
  CV_ASSIGN(rows, db_.query(select.sql, select.args));
  return rowsToText(table->name, rows, select.derived);
}

Result<Rows> QueryBridge::select(std::string_view tableName, const QueryOptions& options) {
  CV_ASSIGN(table, validTable(tableName));
  CV_ASSIGN(select, selectStatement(*table, options));
  CV_ASSIGN(rows, db_.query(select.sql, select.args));
  CV_ASSIGN(array, rowsToArray(table->name, rows, select.derived));
  return std::move(array.get_ref<Rows&>());
}

Result<void> QueryBridge::eachRow(std::string_view tableName, const TakeRow& take) {
  CV_ASSIGN(table, validTable(tableName));
  CV_ASSIGN(rows, db_.query("SELECT * FROM " + table->name));
  return forEachRow(table->name, rows, take);
}

Result<std::string> QueryBridge::DBInsert(std::string_view table, std::string_view rows) {
  return insertText(table, rows, false);
}

Result<std::string> QueryBridge::DBUpsert(std::string_view table, std::string_view rows) {
  return insertText(table, rows, true);
}

Result<Rows> QueryBridge::insert(std::string_view table, Rows rows) {
  return insertRows(table, std::move(rows), false);
}

Result<Rows> QueryBridge::upsert(std::string_view table, Rows rows) {
  return insertRows(table, std::move(rows), true);
}

Result<std::string> QueryBridge::insertText(std::string_view table, std::string_view rowsText,
                                            bool upsert) {
  // Checked ahead of parsing, so an unknown table is reported even when the rows' text is also
  // bad.
  CV_TRY(validTable(table));
  CV_ASSIGN(rows, parseRows(rowsText));
  CV_ASSIGN(stored, insertRows(table, std::move(rows), upsert));
  return encodeRows(stored);
}

Result<Rows> QueryBridge::insertRows(std::string_view tableName, Rows rows, bool upsert) {
  CV_ASSIGN(table, validTable(tableName));
  const TableInfo& info = *table;
  if (rows.empty()) return Rows{};
  // Typed callers and batch steps also arrive here, so the shape is checked again, before a
  // transaction opens. The message counts rows from 0.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].is_object())
      return Error{"row " + std::to_string(i) + ": expected an object, got " + rows[i].type_name()};

  // Declared outside the block so that the keys outlive the transaction, which ends before the
  // rows are read back.
  std::vector<Json> keys;
  {
    CV_ASSIGN(tx, db_.begin());
    CV_ASSIGN(written, writeRows(info, rows, upsert));
    keys = std::move(written);
    CV_TRY(tx.commit());
  }
  return readBack(info, keys);
}

Result<std::size_t> QueryBridge::storeRows(std::string_view tableName, Json::array_t rows,
                                           bool upsert) {
  CV_ASSIGN(table, validTable(tableName));
  if (rows.empty()) return std::size_t{0};
  CV_ASSIGN(tx, db_.begin());
  CV_TRY(writeRows(*table, rows, upsert));
  CV_TRY(tx.commit());
  // The count still holds after writing: writeRows moves text out of the rows but leaves the
  // array's length alone.
  return rows.size();
}

// Rows are written with multi-row statements: consecutive rows that name the
// same columns share one, up to kBatchRows rows or SQLite's variable limit.
// Text values move out of the rows into the statement's arguments.
Result<std::vector<Json>> QueryBridge::writeRows(const TableInfo& info, Json::array_t& rows,
                                                 bool upsert, bool collectKeys) {
  const std::string context = "insert into " + info.name + ": ";
  const std::string now = nowISO();
  // Keys already collected, as text, so that a key given twice is read back once and keeps its
  // first place.
  std::unordered_set<std::string> seenKeys;
  std::vector<Json> keyValues;

  // Views of the rows' own member names, which outlive the batch.
  std::vector<std::string_view> columns, batchColumns;
  // Between rows, this holds `batched` times batchColumns.size() values, row after row in column
  // order, matching the placeholders that flush writes.
  SqlArgs args;
  std::size_t batched = 0;
  // Writes the waiting rows as one statement and empties the batch; with none waiting it does
  // nothing. Two rows naming id and title give "(id,title) VALUES (?,?),(?,?)", and an upsert
  // keyed by id adds "ON CONFLICT(id) DO UPDATE SET title = excluded.title".
  auto flush = [&]() -> Result<void> {
    if (batched == 0) return {};
    std::string names, updates;
    for (std::string_view column : batchColumns) {
      names += (names.empty() ? "" : ",") + std::string(column);
      // The key is what the conflict matched on, so it is not set again. A batch that names only
      // the key therefore has nothing to update and uses DO NOTHING.
      if (column != info.key)
        updates += (updates.empty() ? "" : ", ") + std::string(column) + " = excluded." +
                   std::string(column);
    }
    std::string marks = "(?";
    for (std::size_t i = 1; i < batchColumns.size(); ++i) marks += ",?";
    marks += ")";
    std::string sql = "INSERT INTO " + info.name + " (" + names + ") VALUES " + marks;
    for (std::size_t i = 1; i < batched; ++i) sql += "," + marks;
    if (upsert)
      sql += " ON CONFLICT(" + info.key + ") " +
             (updates.empty() ? std::string("DO NOTHING") : "DO UPDATE SET " + updates);
    if (auto ran = db_.run(sql, args); !ran) return wrap(context, ran.error());
    args.clear();
    batched = 0;
    return {};
  };

  for (Json& row : rows) {
    // A row must name at least one column of its own; filled-in ids alone make no row.
    bool named = false;
    // This has to look at the row before prepareRow adds columns the table allows, or an otherwise
    // useless row would pass.
    for (auto& item : row.items()) named = named || info.allows(item.key());
    if (!named) return Error{"no valid columns in row for table " + info.name};
    prepareRow(info, row, now);
    // Runs before the key is collected and the values are bound, so both use the stored form.
    CV_TRY(checkValues(info, row, context));

    if (collectKeys)
      if (auto key = row.find(info.key); key != row.end() && !key->is_null()) {
        // Text keys are compared as they are and others by their JSON text, so 5 and "5" count as
        // the same key.
        std::string id = key->is_string() ? key->get<std::string>() : key->dump();
        // The key is copied now because the binding loop below moves text out of the row. A row
        // with no key is still written but adds nothing to the answer.
        if (seenKeys.insert(id).second) keyValues.push_back(*key);
      }

    columns.clear();
    for (auto& [column, value] : row.items())
      if (info.allows(column)) columns.push_back(column);
    // The row has at least one allowed column by now, so the division is never by zero. Up to 127
    // columns, kBatchRows decides; with 200 columns the limit is 32766 / 200 = 163 rows, or 32600
    // arguments.
    const std::size_t limit = std::min(kBatchRows, kMaxArgs / columns.size());
    // The batch is written before this row's values join it, since one statement has a single
    // column list. With few columns, 600 alike rows go out as 256, 256 and 88.
    if (batched > 0 && (columns != batchColumns || batched >= limit)) CV_TRY(flush());
    // The column list changes only while the batch is empty, so it describes every waiting row.
    if (batched == 0) batchColumns = columns;
    for (auto& [column, value] : row.items()) {
      if (!info.allows(column)) continue;
      // Moving the text spares a copy of long values and leaves the member names that batchColumns
      // views untouched.
      if (value.is_string()) {
        args.emplace_back(std::move(value.get_ref<std::string&>()));
        continue;
      }
      auto arg = toSqlValue(value);
      if (!arg) return wrap(context, arg.error());
      args.push_back(std::move(*arg));
    }
    ++batched;
  }
  // The loop writes a batch only when a later row forces it, so the last one is still waiting
  // here.
  CV_TRY(flush());
  return keyValues;
}

// Reads the rows in chunks: 1200 keys take three queries of 500, 500 and 200. Chunks follow the
// order of the keys, but within a chunk no order is asked for, so callers should not match rows to
// keys by position.
Result<Rows> QueryBridge::readBack(const TableInfo& info, const std::vector<Json>& keys) {
  Rows out;
  for (std::size_t start = 0; start < keys.size(); start += kReadBackChunk) {
    std::vector<Json> chunk(keys.begin() + start,
                            keys.begin() + std::min(start + kReadBackChunk, keys.size()));
    WhereClause where;
    where.sql = " WHERE " + info.key + " IN (";
    for (std::size_t i = 0; i < chunk.size(); ++i) where.sql += i ? ",?" : "?";
    where.sql += ")";
    where.args = std::move(chunk);
    CV_ASSIGN(args, toSqlArgs(where.args));
    CV_ASSIGN(stored, db_.query("SELECT * FROM " + info.name + where.sql, args));
    CV_ASSIGN(array, rowsToArray(info.name, stored));
    for (Json& row : array) out.push_back(std::move(row));
  }
  return out;
}

Result<std::string> QueryBridge::DBUpdate(std::string_view table, std::string_view valuesText,
                                          std::string_view optionsText) {
  CV_TRY(validTable(table));
  CV_ASSIGN(values, parseValues(valuesText));
  CV_ASSIGN(options, parseOptions(optionsText));
  CV_ASSIGN(rows, update(table, std::move(values), options.filters, options.keep));
  return encodeRows(rows);
}

Result<Rows> QueryBridge::update(std::string_view tableName, Values values,
                                 const std::vector<Filter>& filters, const KeepStored& keep) {
  CV_ASSIGN(table, validTable(tableName));
  const TableInfo& info = *table;

  const std::string context = "update " + info.name + ": ";
  CV_TRY(checkValues(info, values, context));
  // An `updated_at` given by the caller is kept, even a null one. The stamp is added after the
  // checks, so it does not pass through them.
  if (info.allows("updated_at") && !values.contains("updated_at")) values["updated_at"] = nowISO();
  // The snapshot, the update and the read-back see one state of the rows, and
  // a failed update takes its snapshots back with it. Nested in a batch, this
  // is a savepoint.
  CV_ASSIGN(tx, db_.begin());
  // Snapshots come before the UPDATE because afterwards the old text is gone. Only a write to a
  // note's content needs one.
  if (auto content = values.find("content"); info.name == "notes" && content != values.end())
    snapshotNotes(db_, clock_, filters, keep, &content->second);

  std::string assignments;
  std::vector<Json> valueArgs;
  for (auto& [column, value] : values) {
    // Columns the table does not have are skipped without an error, unlike in a select.
    if (!info.allows(column)) continue;
    assignments += (assignments.empty() ? "" : ", ") + column + " = ?";
    valueArgs.push_back(value);
  }
  // Nothing is left to set, which can happen only in a table without `updated_at`. The transaction
  // ends uncommitted and the answer is empty.
  if (valueArgs.empty()) return Rows{};

  CV_ASSIGN(where, buildWhere(info, filters));
  // Placeholders are filled from left to right and SET stands before WHERE, so the new values must
  // come before the filter values.
  valueArgs.insert(valueArgs.end(), where.args.begin(), where.args.end());
  auto args = toSqlArgs(valueArgs);
  if (!args) return wrap(context, args.error());
  if (auto ran = db_.run("UPDATE " + info.name + " SET " + assignments + where.sql, *args); !ran)
    return wrap(context, ran.error());
  CV_ASSIGN(rows, selectWhere(db_, info, where));
  CV_TRY(tx.commit());
  return rows;
}

Result<std::string> QueryBridge::DBDelete(std::string_view table, std::string_view optionsText) {
  CV_TRY(validTable(table));
  CV_ASSIGN(options, parseOptions(optionsText));
  CV_TRY(remove(table, options.filters));
  // The deleted rows are not reported; the empty array keeps the answer in the same form as the
  // other operations.
  return std::string("[]");
}

Result<void> QueryBridge::remove(std::string_view tableName, const std::vector<Filter>& filters) {
  CV_ASSIGN(table, validTable(tableName));
  const TableInfo& info = *table;
  // Without a condition the statement would empty the whole table. The check sits here so that
  // typed calls and batch steps meet it too.
  if (filters.empty()) return Error{"refusing to delete from " + info.name + " without filters"};
  CV_ASSIGN(where, buildWhere(info, filters));
  const std::string context = "delete from " + info.name + ": ";
  auto args = toSqlArgs(where.args);
  if (!args) return wrap(context, args.error());
  // A single statement takes effect wholly or not at all, so no transaction is opened here.
  if (auto ran = db_.run("DELETE FROM " + info.name + where.sql, *args); !ran)
    return wrap(context, ran.error());
  return {};
}

}  // namespace corvella
