/*
 * Converts values between JSON and SQLite in both directions and runs small queries that answer
 * rows as JSON. Result rows are read in one of two ways: forEachRow builds an object for each row,
 * and rowsToText writes the text of the whole array directly. Both describe the columns first and
 * treat booleans, whole reals and finished text alike, so a change to one cell switch belongs in
 * the other too. The table name given to them serves to find the boolean columns.
 */
#include "dbapi/rows.h"

#include "core/json_string.h"
#include "core/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dbapi/registry.h"

namespace corvella {

Result<SqlValue> toSqlValue(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return SqlValue(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      // Numbers of all three kinds are bound as a double, which is exact for integers up to 2^53.
      // SQLite compares integers and reals by value, so 5.0 still finds a stored 5.
      return SqlValue(value.get<double>());
    case Json::value_t::boolean:
      return SqlValue(std::int64_t{value.get<bool>() ? 1 : 0});
    case Json::value_t::null:
      return SqlValue(nullptr);
    // Arrays and objects end here; the list of an "in" filter does not, since buildWhere has
    // already spread it into single values.
    default:
      return Error{std::string("cannot bind a JSON ") + value.type_name() + " as a value"};
  }
}

Result<SqlArgs> toSqlArgs(const std::vector<Json>& values) {
  SqlArgs args;
  args.reserve(values.size());
  // Order is kept, as arguments match placeholders by position. The first value that cannot be
  // bound ends the whole conversion.
  for (const Json& value : values) {
    CV_ASSIGN(arg, toSqlValue(value));
    args.push_back(std::move(arg));
  }
  return args;
}

namespace {

// REAL values print in their shortest exact form, so a whole number loses its ".0".
Json realToJson(double d) {
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  // Below 2^53 a whole double fits the integer exactly, so 3.0 becomes 3 while 2.5 stays.
  // Infinity, NaN and values like 1e300 must not reach the cast, whose result would be undefined
  // for them.
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < kExactIntegers)
    return static_cast<std::int64_t>(d);
  return d;
}

}  // namespace

namespace {

// What rows of a result set are read with: each column's name, whether it is
// one of the table's booleans, and the function its text goes through.
struct Columns {
  std::vector<std::string> names;
  std::vector<bool> booleans;
  std::vector<TextFinish> finishers;
};

Result<Columns> describeColumns(std::string_view table, Statement& rows,
                                const std::vector<std::pair<std::string, TextFinish>>& finish) {
  const int count = rows.columnCount();
  Columns columns;
  // Filled to full length up front because the loop sets entries by index; null means the text is
  // passed on unchanged.
  columns.finishers.assign(count, nullptr);
  columns.names.reserve(count);
  for (int i = 0; i < count; ++i) {
    const char* name = rows.columnName(i);
    if (!name) return Error{"out of memory reading column names"};
    columns.names.emplace_back(name);
    // Goes by the name in the result, so a boolean column selected under an alias the table does
    // not list reads as a number.
    columns.booleans.push_back(isBooleanColumn(table, columns.names.back()));
    // If a column is listed twice, the later function wins.
    for (const auto& [column, fn] : finish)
      if (column == columns.names.back()) columns.finishers[i] = fn;
  }
  return columns;
}

}  // namespace

Result<Json> rowsToArray(std::string_view table, Statement& rows,
                         const std::vector<std::pair<std::string, TextFinish>>& finish) {
  Json out = Json::array();
  CV_TRY(forEachRow(
      table, rows,
      [&out](Json& row) -> Result<void> {
        // The row can be moved out because forEachRow makes a new object for each row and does not
        // look at it after this call.
        out.push_back(std::move(row));
        return {};
      },
      finish));
  return out;
}

Result<void> forEachRow(std::string_view table, Statement& rows, const TakeRow& take,
                        const std::vector<std::pair<std::string, TextFinish>>& finish) {
  const int count = rows.columnCount();
  // Done once before the first step, so the registry is searched per column and not per cell.
  CV_ASSIGN(columns, describeColumns(table, rows, finish));
  const auto& [names, booleans, finishers] = columns;

  for (;;) {
    CV_ASSIGN(more, rows.step());
    if (!more) break;
    Json row = Json::object();
    for (int i = 0; i < count; ++i) {
      Json& cell = row[names[i]];
      switch (rows.columnType(i)) {
        case SQLITE_INTEGER:
          if (booleans[i])
            cell = rows.columnInt(i) != 0;
          else
            cell = rows.columnInt(i);
          break;
        case SQLITE_FLOAT:
          cell = realToJson(rows.columnDouble(i));
          break;
        case SQLITE_NULL:
          // A boolean column without a value reads as false, not as a third state.
          if (booleans[i]) cell = false;
          break;
        default:  // TEXT, and BLOB bytes read as text
          // Finishers see only text and BLOB cells; a NULL stays null even in a column that has
          // one.
          cell = finishers[i] ? finishers[i](rows.columnText(i)) : std::string(rows.columnText(i));
          break;
      }
    }
    // An error from the callback ends the reading at once, and the rows left are not stepped
    // through.
    CV_TRY(take(row));
  }
  return {};
}

Result<std::string> rowsToText(std::string_view table, Statement& rows,
                               const std::vector<std::pair<std::string, TextFinish>>& finish) {
  CV_ASSIGN(columns, describeColumns(table, rows, finish));
  const auto& [names, booleans, finishers] = columns;
  // An object's members in name order, as the array's objects keep them; of
  // two columns with one name the later one, which overwrote the earlier.
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    // Columns b, a, b give the list 0, then 0 1, then 2 1, as the second b takes the place of the
    // first. Sorted by name that is 1 2: a, then the later b.
    auto same = std::find_if(order.begin(), order.end(), [&](int j) { return names[j] == names[i]; });
    if (same != order.end()) *same = i;
    else order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](int a, int b) { return names[a] < names[b]; });
  std::vector<std::string> keys(names.size());
  // Names are escaped once here, colon included, and reused for every row. The vector is indexed
  // by column number, so a replaced duplicate leaves an unused empty entry.
  for (int i : order) keys[i] = encode(Json(names[i])) + ":";

  std::string out = "[";
  JsonWriter<Json> writer(out, false);
  for (bool first = true;; first = false) {
    CV_ASSIGN(more, rows.step());
    if (!more) break;
    // The comma goes before each row but the first, so an empty result ends as "[]".
    out += first ? "{" : ",{";
    for (std::size_t k = 0; k < order.size(); ++k) {
      const int i = order[k];
      if (k) out += ',';
      out += keys[i];
      switch (rows.columnType(i)) {
        case SQLITE_INTEGER:
          if (booleans[i]) out += rows.columnInt(i) != 0 ? "true" : "false";
          else out += std::to_string(rows.columnInt(i));
          break;
        case SQLITE_FLOAT:
          writer.write(realToJson(rows.columnDouble(i)));
          break;
        case SQLITE_NULL:
          out += booleans[i] ? "false" : "null";
          break;
        default:  // TEXT, and BLOB bytes read as text
          if (finishers[i]) appendJsonString(out, finishers[i](rows.columnText(i)));
          else appendJsonString(out, rows.columnText(i));
          break;
      }
    }
    out += '}';
  }
  out += ']';
  return out;
}

std::string encode(const Json& value) {
  std::string out;
  appendJSON(out, value, false);
  return out;
}

std::string encodeRows(const Json::array_t& rows) {
  std::string out = "[";
  // The rows come as a bare vector and not as a JSON value, so the brackets and commas are written
  // here.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) out += ',';
    appendJSON(out, rows[i], false);
  }
  return out + "]";
}

// Meant for messages: quotes are escaped with a backslash, which SQL does not understand, so the
// result is no SQL identifier.
std::string quoteName(std::string_view name) {
  std::string out = "\"";
  // As unsigned, bytes of multi-byte characters lie above 0x7f and pass through unchanged; as a
  // signed char they could be negative and count as control characters.
  for (unsigned char c : name) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          // Room for the backslash, the x, two digits and the ending zero, as in \x1f.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

namespace {

std::string tableOfQuery(std::string_view sql) {
  // The query must have FROM in capitals with a space after it: "SELECT * FROM notes WHERE id = ?"
  // gives "notes". Otherwise the name is empty and booleans come back as 0 and 1.
  auto from = sql.find("FROM ");
  if (from == std::string_view::npos) return {};
  std::string_view rest = sql.substr(from + 5);
  auto start = rest.find_first_not_of(" \t\n\r");
  if (start == std::string_view::npos) return {};
  rest = rest.substr(start);
  return std::string(rest.substr(0, rest.find_first_of(" \n\t")));
}

Result<std::vector<Json>> toRecords(Result<Json> rows) {
  CV_ASSIGN(array, std::move(rows));
  // Takes the vector out of the JSON value without copying the rows. get_ref needs an array, which
  // rowsToArray always answers on success.
  return std::move(array.get_ref<Json::array_t&>());
}

}  // namespace

Result<std::vector<Json>> queryRows(Database& db, std::string_view sql, const SqlArgs& args) {
  CV_ASSIGN(rows, db.query(sql, args));
  return toRecords(rowsToArray(tableOfQuery(sql), rows));
}

Result<std::vector<Json>> queryRowsIn(Database& db, std::string_view table,
                                      std::string_view column, const std::vector<std::string>& ids,
                                      std::string_view extraCondition) {
  // Without ids nothing can match, so the database is not asked.
  if (ids.empty()) return std::vector<Json>{};
  // The table, the column and the extra condition go into the SQL unchanged and must be the
  // program's own text; only the ids are bound.
  std::string sql = "SELECT * FROM " + std::string(table) + " WHERE " + std::string(column) +
                    " IN (";
  SqlArgs args;
  for (const auto& id : ids) {
    sql += args.empty() ? "?" : ",?";
    args.emplace_back(id);
  }
  sql += ")";
  // Added without brackets, so a condition with an OR has to bring its own. It cannot hold
  // placeholders either, because the arguments contain the ids alone.
  if (!extraCondition.empty()) sql += " AND " + std::string(extraCondition);
  CV_ASSIGN(rows, db.query(sql, args));
  return toRecords(rowsToArray(table, rows));
}

}  // namespace corvella
