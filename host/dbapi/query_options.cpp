/*
 * Reads query options from JSON into typed fields and turns filters into SQL with bound values.
 * Each known field has its own type check, the first wrong type ends the reading with an error,
 * and unknown fields are ignored. An absent or null field keeps its default, except the expected
 * stamp, where null is a value of its own. Building the WHERE clause is a separate step because
 * column names can be checked only once the table is known.
 */
#include "dbapi/query_options.h"

#include <algorithm>
#include <limits>

#include "core/json_depth.h"

namespace corvella {
namespace {

Error fieldError(std::string_view field, std::string_view expected, const Json& got) {
  return Error{"field " + std::string(field) + ": expected " + std::string(expected) + ", got " +
               got.type_name()};
}

// A missing or null member reads as empty text, not as an error. For a filter's operator the
// refusal then comes from buildWhere, which accepts no empty one.
Result<std::string> textField(const Json& object, const char* key, std::string_view where) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::string();
  if (!it->is_string()) return fieldError(std::string(where) + "." + key, "string", *it);
  return it->get<std::string>();
}

Result<std::vector<Filter>> parseFilters(const Json& list) {
  if (!list.is_array()) return fieldError("filters", "array", list);
  std::vector<Filter> filters;
  for (const Json& item : list) {
    // A null entry becomes an empty filter instead of being skipped, so buildWhere fails on it;
    // skipping it would widen the statement to more rows.
    if (item.is_null()) {
      filters.emplace_back();
      continue;
    }
    if (!item.is_object()) return fieldError("filters", "array of objects", item);
    CV_ASSIGN(column, textField(item, "column", "filters"));
    CV_ASSIGN(op, textField(item, "op", "filters"));
    auto value = item.find("value");
    // A missing value is stored as JSON null, so "eq" without a value ends up as IS NULL.
    filters.push_back({column, op, value == item.end() ? Json() : *value});
  }
  return filters;
}

Result<std::vector<OrderSpec>> parseOrder(const Json& list) {
  if (!list.is_array()) return fieldError("order", "array", list);
  std::vector<OrderSpec> order;
  for (const Json& item : list) {
    if (item.is_null()) {
      order.emplace_back();
      continue;
    }
    if (!item.is_object()) return fieldError("order", "array of objects", item);
    CV_ASSIGN(column, textField(item, "column", "order"));
    OrderSpec spec{column};
    // Absent or null leaves the default, which is descending.
    if (auto asc = item.find("ascending"); asc != item.end() && !asc->is_null()) {
      if (!asc->is_boolean()) return fieldError("order.ascending", "boolean", *asc);
      spec.ascending = asc->get<bool>();
    }
    order.push_back(std::move(spec));
  }
  return order;
}

Result<std::int64_t> parseLimit(const Json& limit) {
  // Unsigned first: nlohmann counts them as integers too, and a huge one would wrap.
  if (limit.is_number_unsigned())
    return static_cast<std::int64_t>(std::min<std::uint64_t>(
        limit.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
  // From parsed text only negative numbers get here, as nlohmann keeps the others unsigned. They
  // pass through and mean no limit, like 0. A 5.0 is a float and is refused.
  if (limit.is_number_integer()) return limit.get<std::int64_t>();
  return fieldError("limit", "integer", limit);
}

Result<std::vector<std::string>> parseColumns(const Json& list) {
  if (!list.is_array()) return fieldError("columns", "array", list);
  // An empty list cannot be passed on, because empty columns in the options already stand for
  // every stored column.
  if (list.empty()) return Error{"field columns: expected at least one column"};
  std::vector<std::string> columns;
  for (const Json& item : list) {
    if (!item.is_string()) return fieldError("columns", "array of strings", item);
    columns.push_back(item.get<std::string>());
  }
  return columns;
}

}  // namespace

Result<QueryOptions> parseQueryOptions(std::string_view text) {
  if (text.empty()) return QueryOptions{};
  // Has to come before the parse, so that text nested too deeply is turned away before a tree of
  // values is built from it.
  if (nestsDeeperThan(text)) return Error{tooDeepText()};
  Json doc;
  // The parser reports bad text by throwing; the exception ends here and goes on as an Error.
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    return Error{e.what()};
  }
  return readQueryOptions(doc);
}

Result<QueryOptions> readQueryOptions(const Json& doc) {
  QueryOptions options;
  if (doc.is_null()) return options;
  if (!doc.is_object()) return Error{std::string("expected an object, got ") + doc.type_name()};
  if (auto it = doc.find("filters"); it != doc.end() && !it->is_null()) {
    CV_ASSIGN(filters, parseFilters(*it));
    options.filters = std::move(filters);
  }
  if (auto it = doc.find("order"); it != doc.end() && !it->is_null()) {
    CV_ASSIGN(order, parseOrder(*it));
    options.order = std::move(order);
  }
  if (auto it = doc.find("limit"); it != doc.end() && !it->is_null()) {
    CV_ASSIGN(limit, parseLimit(*it));
    options.limit = limit;
  }
  if (auto it = doc.find("columns"); it != doc.end() && !it->is_null()) {
    CV_ASSIGN(columns, parseColumns(*it));
    options.columns = std::move(columns);
  }
  if (auto it = doc.find("keep_version"); it != doc.end() && !it->is_null()) {
    if (!it->is_boolean()) return fieldError("keep_version", "boolean", *it);
    options.keep.always = it->get<bool>();
  }
  // Present and null is a stamp too: a note never updated has none.
  if (auto it = doc.find("expected_updated_at"); it != doc.end()) {
    if (!it->is_string() && !it->is_null()) return fieldError("expected_updated_at", "string", *it);
    options.keep.expectedUpdatedAt = *it;
  }
  return options;
}

Result<WhereClause> buildWhere(const TableInfo& table, const std::vector<Filter>& filters) {
  WhereClause where;
  // No filters give an empty clause, so a statement using it covers the whole table.
  if (filters.empty()) return where;
  std::vector<std::string> conditions;
  for (const Filter& f : filters) {
    // The column name goes into the SQL text as it is, so this check must come before any use of
    // it. Values only ever travel as bound arguments.
    if (!table.allows(f.column))
      return Error{"unknown column " + quoteName(f.column) + " in table " + quoteName(table.name)};
    if (f.op == "eq" || f.op == "is" || f.op == "neq") {
      // In SQL "= NULL" is never true, so a null needs IS NULL, which takes no argument. With any
      // other value "is" works just like "eq".
      if (f.op != "neq" && f.value.is_null()) {
        conditions.push_back(f.column + " IS NULL");
        continue;
      }
      conditions.push_back(f.column + (f.op == "neq" ? " != ?" : " = ?"));
      where.args.push_back(f.value);
    } else if (f.op == "in") {
      if (!f.value.is_array())
        return Error{"'in' filter for " + quoteName(f.column) + " needs an array"};
      if (f.value.empty()) {
        // Nothing is in an empty list, so the condition is a constant false, and through the AND
        // the whole clause matches no row.
        conditions.push_back("1 = 0");
        continue;
      }
      std::string marks;
      for (const Json& element : f.value) {
        marks += marks.empty() ? "?" : ",?";
        where.args.push_back(element);
      }
      conditions.push_back(f.column + " IN (" + marks + ")");
    } else {
      return Error{"unsupported filter op: " + f.op};
    }
  }
  where.sql = " WHERE ";
  // Conditions and arguments were added in the same order, which placeholders rely on: a = 1 with
  // b in [2,3] gives " WHERE a = ? AND b IN (?,?)" and the arguments 1, 2, 3.
  for (std::size_t i = 0; i < conditions.size(); ++i)
    where.sql += (i ? " AND " : "") + conditions[i];
  return where;
}

}  // namespace corvella
