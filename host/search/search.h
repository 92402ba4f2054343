#pragma once

#include <string>
#include <string_view>

#include "db/database.h"

namespace corvella {

// Turns the user's words into an FTS5 expression: every term a quoted prefix
// phrase, all joined by AND. Empty when the query has no terms.
std::string matchExpression(std::string_view query);

// How many matches a search ranks in full. A query with more ranks only the
// newest this many (by rowid: the notes made last).
struct SearchBound {
  std::size_t candidates = 500;
};

// Ranked hits over note titles and contents: [{id, title, snippet}], at most 30.
// Never an error: a query the index cannot read finds nothing. `boundedPath`,
// when given, tells whether the query had more matches than the bound.
std::string SearchNotes(Database& db, std::string_view query, const SearchBound& bound = {},
                        bool* boundedPath = nullptr);

// The same over task texts and descriptions, at most 15, archived tasks excluded.
std::string SearchTasks(Database& db, std::string_view query, const SearchBound& bound = {},
                        bool* boundedPath = nullptr);

}  // namespace corvella
