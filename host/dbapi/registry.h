#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"

namespace corvella {

using Json = nlohmann::json;

// A column the bridge works out from stored ones when a select names it: it
// is never stored, so it cannot be written, filtered or ordered by.
struct DerivedColumn {
  std::string name;
  std::string source;                         // fixed SQL over the table's own columns
  std::string (*finish)(std::string_view);    // the value, from the source's text as read
};

// A stored column whose every written value must keep rules of its own: the
// check answers the text to store, or the reason the write is refused.
struct CheckedColumn {
  std::string name;
  Result<std::string> (*check)(const Json&);
};

// What the query bridge knows of one table: the only names that may reach SQL text.
struct TableInfo {
  std::string name;
  std::vector<std::string> columns;       // in schema order
  std::set<std::string, std::less<>> booleans;  // stored 0/1, shown as false/true
  std::string key;                        // identifies a row for upserts and read-back
  std::vector<DerivedColumn> derived = {};
  std::vector<CheckedColumn> checked = {};

  bool allows(std::string_view column) const;
  bool isBoolean(std::string_view column) const { return booleans.contains(column); }
  const DerivedColumn* derivedColumn(std::string_view column) const;
  const CheckedColumn* checkedColumn(std::string_view column) const;
};

// The table's registry entry, or "unknown table: <name>".
Result<const TableInfo*> validTable(std::string_view table);

// Every entry, in name order.
std::vector<const TableInfo*> registeredTables();

// Lookups for other modules; a table without an entry allows nothing and has no booleans.
bool isAllowedColumn(std::string_view table, std::string_view column);
bool isBooleanColumn(std::string_view table, std::string_view column);
std::string keyColumn(std::string_view table);

}  // namespace corvella
