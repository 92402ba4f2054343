/*
 * Turns JSON text or parsed JSON into typed rows, values and query options, and reports bad input
 * as an error with a fixed prefix instead of an exception. The parse functions for rows and values
 * only build the document, then leave the shape checks to their read counterparts.
 */
#include "dbapi/arguments.h"

#include "core/json_depth.h"

namespace corvella {
namespace {

Result<Json> parseJson(std::string_view text, const char* context) {
  // Depth is checked on the raw text, so no document is built from text that nests too deeply.
  if (nestsDeeperThan(text)) return Error{context + tooDeepText()};
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    return Error{context + std::string(e.what())};
  }
}

}  // namespace

Result<Rows> parseRows(std::string_view text) {
  CV_ASSIGN(doc, parseJson(text, "parse rows: "));
  return readRows(std::move(doc));
}

Result<Rows> readRows(Json doc) {
  // A lone object counts as one row: {"id":"a"} reads as [{"id":"a"}].
  if (doc.is_object()) return Rows{std::move(doc)};
  if (!doc.is_array())
    return Error{std::string("parse rows: expected an array of objects, got ") + doc.type_name()};
  // Rows are counted from 0 in the message, and the first bad one ends the check.
  for (std::size_t i = 0; i < doc.size(); ++i)
    if (!doc[i].is_object())
      return Error{"parse rows: row " + std::to_string(i) + ": expected an object, got " +
                   doc[i].type_name()};
  // Moves the array out of the document, so no row is copied.
  return std::move(doc.get_ref<Rows&>());
}

Result<Values> parseValues(std::string_view text) {
  CV_ASSIGN(doc, parseJson(text, "parse values: "));
  return readValues(std::move(doc));
}

Result<Values> readValues(Json doc) {
  if (!doc.is_object())
    return Error{std::string("parse values: expected an object, got ") + doc.type_name()};
  return std::move(doc.get_ref<Values&>());
}

Result<QueryOptions> parseOptions(std::string_view text) {
  auto options = parseQueryOptions(text);
  if (!options) return wrap("parse options: ", options.error());
  return options;
}

Result<QueryOptions> readOptions(const Json& doc) {
  auto options = readQueryOptions(doc);
  if (!options) return wrap("parse options: ", options.error());
  return options;
}

}  // namespace corvella
