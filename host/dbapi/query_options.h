#pragma once

#include <cstdint>
#include <optional>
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

// An update of note text that must not lose the text it replaces.
struct KeepStored {
  // Always keep it (a restore of an older version).
  bool always = false;
  // The `updated_at` the writer's text started from: a stored note with
  // another stamp was changed meanwhile by someone else, and its text is kept.
  std::optional<Json> expectedUpdatedAt = std::nullopt;
};

// The options of DBSelect, DBUpdate and DBDelete; an empty text is no options.
struct QueryOptions {
  std::vector<Filter> filters;
  std::vector<OrderSpec> order;
  std::int64_t limit = 0;  // no limit unless greater than 0
  // The columns a select reads (DBSelect only); none is every stored column.
  std::vector<std::string> columns = {};
  // When an update of note text keeps the stored text as a version whatever the quiet interval.
  KeepStored keep = {};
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
