#pragma once

#include <string_view>

#include "core/result.h"
#include "dbapi/query_options.h"
#include "dbapi/rows.h"

namespace corvella {

// Rows as the bridge takes and answers them: objects from column name to a
// cell (null, boolean, integer, real or text).
using Rows = Json::array_t;
// The cells an update writes, by column name.
using Values = Json::object_t;

// The text operations' arguments read into the typed forms, with the errors the
// UI sees ("parse rows: ...", "parse values: ...", "parse options: ..."). The
// parse forms read text; the read forms take what a batch step already parsed.
Result<Rows> parseRows(std::string_view text);  // one object, or an array of objects
Result<Rows> readRows(Json doc);
Result<Values> parseValues(std::string_view text);  // an object
Result<Values> readValues(Json doc);
Result<QueryOptions> parseOptions(std::string_view text);  // empty text is no options
Result<QueryOptions> readOptions(const Json& doc);         // null is no options

}  // namespace corvella
