#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "db/database.h"
#include "dbapi/registry.h"
#include "dbapi/rows.h"

namespace corvella {

struct Filter {
  std::string column;
  std::string op;  // "eq", "neq", "in" or "is"
  Json value;
};

struct OrderSpec {
  std::string column;
  bool ascending = false;
};

// The options of DBSelect, DBUpdate and DBDelete; an empty text is no options.
struct QueryOptions {
  std::vector<Filter> filters;
  std::vector<OrderSpec> order;
  std::int64_t limit = 0;  // no limit unless greater than 0
  // The columns a select reads (DBSelect only); none is every stored column.
  std::vector<std::string> columns = {};
};

// Reads options text; the error is the parser's message, without a prefix.
Result<QueryOptions> parseQueryOptions(std::string_view text);
// The same for options already parsed (null is no options).
Result<QueryOptions> readQueryOptions(const Json& doc);

struct WhereClause {
  std::string sql;  // empty, or " WHERE " and the conditions joined by " AND "
  std::vector<Json> args;  // bound with toSqlArgs when the statement runs
};

// Turns filters into a parameterised WHERE clause, admitting only the table's columns.
Result<WhereClause> buildWhere(const TableInfo& table, const std::vector<Filter>& filters);

}  // namespace corvella
