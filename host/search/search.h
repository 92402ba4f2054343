#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"

namespace corvella {

// Turns the user's words into an FTS5 expression: every term a quoted prefix
// phrase, all joined by AND. Empty when the query has no terms.
std::string matchExpression(std::string_view query);
// The same terms one by one, each a quoted prefix phrase.
std::vector<std::string> matchTerms(std::string_view query);

// A query as the notes search reads it: every word a quoted prefix phrase, as
// above, except `#name` (or `#"two words"` for a name with blanks), which
// names one tag whole, in any letter case. Such a term becomes a phrase of the
// name's words in the tags column, and the name, folded, is kept in `tags`
// for the exact comparison.
struct SearchQuery {
  std::vector<std::string> terms;
  std::vector<std::string> tags;
};
SearchQuery noteQuery(std::string_view query);

// How many matches a search ranks in full. A query with more ranks only the
// newest this many (by rowid: the notes made last).
// Such a query weighs its terms by how many rows hold them, counted for a
// term with fewer than `idfSample` matches and estimated from the newest that
// many for a commoner one.
struct SearchBound {
  std::size_t candidates = 500;
  std::size_t idfSample = 1000;
};

// Ranked hits over note titles, contents and tags: [{id, title, snippet}], at most 30.
// Never an error: a query the index cannot read finds nothing. `boundedPath`,
// when given, tells whether the query had more matches than the bound.
std::string SearchNotes(Database& db, std::string_view query, const SearchBound& bound = {},
                        bool* boundedPath = nullptr);

// The same over task texts and descriptions, at most 15, archived tasks excluded.
std::string SearchTasks(Database& db, std::string_view query, const SearchBound& bound = {},
                        bool* boundedPath = nullptr);

}  // namespace corvella
