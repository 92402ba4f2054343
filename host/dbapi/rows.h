#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"
#include "db/database.h"

namespace corvella {

using Json = nlohmann::json;

// A JSON value as a statement argument: text as TEXT, any number as a double
// (the column's affinity decides what is stored), true/false as 1/0, null as
// NULL. Arrays and objects cannot be bound.
Result<SqlValue> toSqlValue(const Json& value);
Result<SqlArgs> toSqlArgs(const std::vector<Json>& values);

// Turns a column's stored text into the value a row holds, as it is read.
using TextFinish = std::string (*)(std::string_view);

// Reads every row of a result set into an array of objects, with the boolean
// columns of `table` turned into false/true. A text column named in `finish`
// is stored as what its function makes of the text.
Result<Json> rowsToArray(std::string_view table, Statement& rows,
                         const std::vector<std::pair<std::string, TextFinish>>& finish = {});

// The same rows one at a time, each handed to `take` as it is read, so that
// no array of them all is built; the first error `take` answers ends the read.
using TakeRow = std::function<Result<void>(Json& row)>;
Result<void> forEachRow(std::string_view table, Statement& rows, const TakeRow& take,
                        const std::vector<std::pair<std::string, TextFinish>>& finish = {});

// The same rows written straight into JSON text, exactly as encodeRows writes
// rowsToArray's array, without a value for every row first: the notes list
// reads 100,000 rows at once.
Result<std::string> rowsToText(std::string_view table, Statement& rows,
                               const std::vector<std::pair<std::string, TextFinish>>& finish = {});

// Encodes JSON for the UI; invalid UTF-8 in stored text is replaced, not fatal.
std::string encode(const Json& value);
// An array of rows as encode writes it, without copying them into one value first.
std::string encodeRows(const Json::array_t& rows);

// A name in double quotes with backslash escapes, for error messages.
std::string quoteName(std::string_view name);

// Raw reads for host modules. The boolean table of queryRows is the first word
// after the first "FROM " of the query.
Result<std::vector<Json>> queryRows(Database& db, std::string_view sql, const SqlArgs& args = {});
Result<std::vector<Json>> queryRowsIn(Database& db, std::string_view table,
                                      std::string_view column, const std::vector<std::string>& ids,
                                      std::string_view extraCondition = {});

}  // namespace corvella
