#include "search/search.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <optional>

#include "core/tags.h"
#include "core/text.h"
#include "db/fts_rank.h"

namespace corvella {
namespace {

struct Scope {
  const char* fts;
  const char* table;
  const char* titleColumn;  // the first indexed column, which also names the hit
  const char* extraCondition;
  int snippetTokens;
  int limit;
};

// Whether stored tags hold each of the folded names whole.
bool carriesEvery(std::string_view stored, const std::vector<std::string>& folded) {
  std::vector<std::string> held;
  for (const std::string& name : readTags(stored)) held.push_back(foldTagName(name));
  for (const std::string& name : folded)
    if (std::find(held.begin(), held.end(), name) == held.end()) return false;
  return true;
}

// The rowid of the newest match beyond the first `bound` (newest first), when
// there is one: FTS5 walks its doclists in rowid order without ranking.
std::optional<std::int64_t> rowidPastBound(Database& db, const Scope& scope,
                                           const std::string& match, std::size_t bound) {
  const std::string sql = std::string("SELECT rowid FROM ") + scope.fts + " WHERE " + scope.fts +
                          " MATCH ? ORDER BY rowid DESC LIMIT 1 OFFSET ?";
  auto rows = db.query(sql, {match, static_cast<std::int64_t>(bound)});
  if (!rows) return std::nullopt;
  auto found = rows->step();
  if (!found || !*found) return std::nullopt;
  return rows->columnInt(0);
}

// The ranking of a broad query: BM25 weighs each term by how many rows hold
// it, and counting those walks every row of a common term. A term with fewer
// than `sample` matches is counted; a commoner one is estimated from the span
// of rowids its newest `sample` matches cover.
std::string sampledRank(Database& db, const Scope& scope, const std::vector<std::string>& terms,
                        std::size_t sample) {
  auto newest = db.scalar(std::string("SELECT max(rowid) FROM ") + scope.table);
  const std::int64_t top = newest ? *newest : 0;
  std::string rank = std::string(kSampledBm25) + "(";
  for (const std::string& term : terms) {
    std::int64_t seen = 0, of = 0;
    if (auto floor = rowidPastBound(db, scope, term, std::max<std::size_t>(sample, 1) - 1)) {
      seen = static_cast<std::int64_t>(sample);
      of = top - *floor + 1;
    } else {
      auto count = db.scalar(std::string("SELECT count(*) FROM ") + scope.fts + " WHERE " +
                                 scope.fts + " MATCH ?",
                             {term});
      seen = count ? *count : 0;
    }
    rank += (rank.back() == '(' ? "" : ", ") + std::to_string(seen) + ", " + std::to_string(of);
  }
  return rank + ")";
}

// Ordering by the table's rank column (BM25 by default) lets FTS5 sort inside
// the index, so the join and the snippet run only for the rows returned. A
// broad query ranks only its newest matches, as a rowid range of the same
// cursor (looking rows up one by one would merge the prefix doclists again
// for each), with its terms' weights sampled rather than counted.
//
// A query naming tags finds the notes whose tags hold those words in the
// index, and keeps those that carry each tag whole.
std::string search(Database& db, const SearchQuery& query, const Scope& scope,
                   const SearchBound& bound, bool* boundedPath) {
  std::string match;
  for (const std::string& term : query.terms) match += (match.empty() ? "" : " AND ") + term;
  const bool byTag = !query.tags.empty();
  if (boundedPath) *boundedPath = false;
  if (match.empty()) return "[]";
  const auto floor = rowidPastBound(db, scope, match, bound.candidates);
  if (boundedPath) *boundedPath = floor.has_value();

  const std::string fts = scope.fts;
  std::string sql = "SELECT t.id, t." + std::string(scope.titleColumn) + ", snippet(" + fts +
                    ", 1, '<mark>', '</mark>', '\xe2\x80\xa6', " +
                    std::to_string(scope.snippetTokens) + ") FROM " + fts + " JOIN " +
                    scope.table + " t ON t.rowid = " + fts + ".rowid WHERE " + fts + " MATCH ? AND " +
                    scope.extraCondition;
  SqlArgs args{match};
  if (floor) {
    sql += " AND " + fts + ".rowid > ? AND " + fts + ".rank MATCH ?";
    args.push_back(*floor);
    args.push_back(sampledRank(db, scope, query.terms, bound.idfSample));
  }
  sql += " ORDER BY " + fts + ".rank";
  if (byTag) sql.insert(sql.find(" FROM "), ", t.tags");
  else sql += " LIMIT " + std::to_string(scope.limit);

  nlohmann::json hits = nlohmann::json::array();
  auto rows = db.query(sql, args);
  if (!rows) return "[]";
  while (hits.size() < static_cast<std::size_t>(scope.limit)) {
    auto more = rows->step();
    if (!more || !*more) break;
    if (byTag && !carriesEvery(rows->columnText(3), query.tags)) continue;
    hits.push_back({{"id", rows->columnText(0)},
                    {"title", rows->columnText(1)},
                    {"snippet", rows->columnText(2)}});
  }
  return hits.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

namespace {

// Text as the inside of an FTS5 phrase: double quotes doubled.
std::string phraseText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out;
}

SearchQuery readQuery(std::string_view query, bool tags) {
  SearchQuery out;
  std::size_t i = 0;
  while (i < query.size()) {
    if (std::size_t n = unicodeSpaceLength(query, i)) {
      i += n;
      continue;
    }
    std::size_t start = i;
    if (tags && query.substr(i).starts_with("#\"")) {
      // A name with blanks in it is written in double quotes: #"reading list".
      std::size_t close = query.find('"', i + 2);
      std::size_t end = close == std::string_view::npos ? query.size() : close;
      std::string name = trimTagName(query.substr(i + 2, end - i - 2));
      i = close == std::string_view::npos ? query.size() : close + 1;
      if (!name.empty()) {
        out.terms.push_back("tags : \"" + phraseText(name) + "\"");
        out.tags.push_back(foldTagName(name));
      }
      continue;
    }
    while (i < query.size() && !unicodeSpaceLength(query, i)) ++i;
    std::string_view term = query.substr(start, i - start);
    if (tags && term.size() > 1 && term[0] == '#') {
      std::string name(term.substr(1));
      out.terms.push_back("tags : \"" + phraseText(name) + "\"");
      out.tags.push_back(foldTagName(name));
    } else {
      out.terms.push_back("\"" + phraseText(term) + "\"*");
    }
  }
  return out;
}

}  // namespace

std::string matchExpression(std::string_view query) {
  std::string out;
  for (const std::string& term : matchTerms(query)) out += (out.empty() ? "" : " AND ") + term;
  return out;
}

std::vector<std::string> matchTerms(std::string_view query) {
  return readQuery(query, false).terms;
}

SearchQuery noteQuery(std::string_view query) {
  return readQuery(query, true);
}

std::string SearchNotes(Database& db, std::string_view query, const SearchBound& bound,
                        bool* boundedPath) {
  return search(db, noteQuery(query), {"notes_fts", "notes", "title", "t.is_deleted = 0", 12, 30},
                bound, boundedPath);
}

std::string SearchTasks(Database& db, std::string_view query, const SearchBound& bound,
                        bool* boundedPath) {
  return search(db, readQuery(query, false),
                {"tasks_fts", "tasks", "text", "t.is_deleted = 0 AND t.is_archived = 0", 10, 15},
                bound, boundedPath);
}

}  // namespace corvella
