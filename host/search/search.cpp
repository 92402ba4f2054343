#include "search/search.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <optional>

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
std::string sampledRank(Database& db, const Scope& scope, std::string_view query,
                        std::size_t sample) {
  auto newest = db.scalar(std::string("SELECT max(rowid) FROM ") + scope.table);
  const std::int64_t top = newest ? *newest : 0;
  std::string rank = std::string(kSampledBm25) + "(";
  for (const std::string& term : matchTerms(query)) {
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
std::string search(Database& db, std::string_view query, const Scope& scope,
                   const SearchBound& bound, bool* boundedPath) {
  const std::string match = matchExpression(query);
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
    args.push_back(sampledRank(db, scope, query, bound.idfSample));
  }
  sql += " ORDER BY " + fts + ".rank LIMIT " + std::to_string(scope.limit);

  nlohmann::json hits = nlohmann::json::array();
  auto rows = db.query(sql, args);
  if (!rows) return "[]";
  for (;;) {
    auto more = rows->step();
    if (!more || !*more) break;
    hits.push_back({{"id", rows->columnText(0)},
                    {"title", rows->columnText(1)},
                    {"snippet", rows->columnText(2)}});
  }
  return hits.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string matchExpression(std::string_view query) {
  std::string out;
  for (const std::string& term : matchTerms(query)) out += (out.empty() ? "" : " AND ") + term;
  return out;
}

std::vector<std::string> matchTerms(std::string_view query) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < query.size()) {
    if (std::size_t n = unicodeSpaceLength(query, i)) {
      i += n;
      continue;
    }
    std::string term;
    while (i < query.size() && !unicodeSpaceLength(query, i)) {
      if (query[i] == '"') term += '"';
      term += query[i++];
    }
    out.push_back("\"" + term + "\"*");
  }
  return out;
}

std::string SearchNotes(Database& db, std::string_view query, const SearchBound& bound,
                        bool* boundedPath) {
  return search(db, query, {"notes_fts", "notes", "title", "t.is_deleted = 0", 12, 30}, bound,
                boundedPath);
}

std::string SearchTasks(Database& db, std::string_view query, const SearchBound& bound,
                        bool* boundedPath) {
  return search(db, query,
                {"tasks_fts", "tasks", "text", "t.is_deleted = 0 AND t.is_archived = 0", 10, 15},
                bound, boundedPath);
}

}  // namespace corvella
