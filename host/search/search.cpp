#include "search/search.h"

#include <nlohmann/json.hpp>

namespace corvella {
namespace {

// Unicode white space as UTF-8 sequences, beyond the ASCII ones.
std::size_t spaceLength(std::string_view s, std::size_t i) {
  static constexpr std::string_view kWide[] = {
      "\xc2\x85", "\xc2\xa0", "\xe1\x9a\x80", "\xe2\x80\x80", "\xe2\x80\x81", "\xe2\x80\x82",
      "\xe2\x80\x83", "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86", "\xe2\x80\x87",
      "\xe2\x80\x88", "\xe2\x80\x89", "\xe2\x80\x8a", "\xe2\x80\xa8", "\xe2\x80\xa9",
      "\xe2\x80\xaf", "\xe2\x81\x9f", "\xe3\x80\x80"};
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  for (std::string_view w : kWide)
    if (s.substr(i, w.size()) == w) return w.size();
  return 0;
}

struct Scope {
  const char* fts;
  const char* table;
  const char* titleColumn;
  const char* extraCondition;
  int snippetTokens;
  int limit;
};

// Ordering by the table's rank column (BM25 by default) lets FTS5 sort inside
// the index, so the join and the snippet run only for the rows returned.
std::string search(Database& db, std::string_view query, const Scope& scope) {
  const std::string match = matchExpression(query);
  if (match.empty()) return "[]";
  const std::string sql =
      std::string("SELECT t.id, t.") + scope.titleColumn + ", snippet(" + scope.fts +
      ", 1, '<mark>', '</mark>', '\xe2\x80\xa6', " + std::to_string(scope.snippetTokens) +
      ") FROM " + scope.fts + " JOIN " + scope.table + " t ON t.rowid = " + scope.fts +
      ".rowid WHERE " + scope.fts + " MATCH ? AND " + scope.extraCondition + " ORDER BY " +
      scope.fts + ".rank LIMIT " + std::to_string(scope.limit);

  nlohmann::json hits = nlohmann::json::array();
  auto rows = db.query(sql, {match});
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
  std::size_t i = 0;
  while (i < query.size()) {
    if (std::size_t n = spaceLength(query, i)) {
      i += n;
      continue;
    }
    std::string term;
    while (i < query.size() && !spaceLength(query, i)) {
      if (query[i] == '"') term += '"';
      term += query[i++];
    }
    out += (out.empty() ? "\"" : " AND \"") + term + "\"*";
  }
  return out;
}

std::string SearchNotes(Database& db, std::string_view query) {
  return search(db, query, {"notes_fts", "notes", "title", "t.is_deleted = 0", 12, 30});
}

std::string SearchTasks(Database& db, std::string_view query) {
  return search(db, query,
                {"tasks_fts", "tasks", "text", "t.is_deleted = 0 AND t.is_archived = 0", 10, 15});
}

}  // namespace corvella
