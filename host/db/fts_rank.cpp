/*
 * Adds a ranking function to FTS5 that scores a row as bm25() does, but takes each phrase's hit
 * count from the caller as a pair: hits seen, and rows sampled. The first row of a query computes
 * the average row length and the phrase weights and stores them with FTS5; later rows reuse them
 * and count only their own matches. Registration belongs to one connection, so each connection
 * needs it before such a query.
 */
#include "db/fts_rank.h"

#include <cmath>
#include <vector>

namespace corvella {
namespace {

// The arithmetic below follows bm25()'s own step for step, so that exact
// counts give the same doubles and ties break as they do there.
void sampledBm25(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* ctx, int argc,
                 sqlite3_value** argv) {
  constexpr double k1 = 1.2;
  constexpr double b = 0.75;
  const int phrases = api->xPhraseCount(fts);
  if (argc != 2 * phrases) {
    sqlite3_result_error(ctx, "bm25_sampled: two numbers per phrase expected", -1);
    return;
  }

  // The average row length and the phrases' weights, once per query.
  auto* data = static_cast<double*>(api->xGetAuxdata(fts, 0));
  if (!data) {
    sqlite3_int64 rows = 0, tokens = 0;
    int rc = api->xRowCount(fts, &rows);
    if (rc == SQLITE_OK) rc = api->xColumnTotalSize(fts, -1, &tokens);
    if (rc != SQLITE_OK) return sqlite3_result_error_code(ctx, rc);
    // One block holds the average length at 0 and the weight of phrase i at 1 + i.
    data = static_cast<double*>(sqlite3_malloc64(sizeof(double) * (1 + phrases)));
    if (!data) return sqlite3_result_error_nomem(ctx);
    data[0] = (double)tokens / (double)rows;
    for (int i = 0; i < phrases; ++i) {
      const double seen = sqlite3_value_double(argv[2 * i]);
      const double of = sqlite3_value_double(argv[2 * i + 1]);
      // Scales the sample up to the table: 5 hits in 100 sampled rows of 2000 count as 100. With
      // `of` at 0, `seen` is taken as the exact count.
      const double hits = of > 0 ? std::round(seen * (double)rows / of) : seen;
      double idf = std::log(((double)rows - hits + 0.5) / (hits + 0.5));
      // A phrase in more than half the rows has a negative logarithm (8 of 10 gives log(2.5 /
      // 8.5)); the small floor keeps a match from worsening the score.
      if (idf <= 0.0) idf = 1e-6;
      data[1 + i] = idf;
    }
    // FTS5 owns the block from this call on, even if it fails, so it is not freed here.
    if ((rc = api->xSetAuxdata(fts, data, sqlite3_free)) != SQLITE_OK)
      return sqlite3_result_error_code(ctx, rc);
  }
  const double avgdl = data[0];
  const double* idf = data + 1;

  // Keeps its storage between rows; assign() clears the previous row's counts.
  thread_local std::vector<double> freq;
  freq.assign(static_cast<std::size_t>(phrases), 0.0);
  int instances = 0;
  int rc = api->xInstCount(fts, &instances);
  for (int i = 0; rc == SQLITE_OK && i < instances; ++i) {
    int phrase = 0, column = 0, offset = 0;
    rc = api->xInst(fts, i, &phrase, &column, &offset);
    if (rc == SQLITE_OK) freq[static_cast<std::size_t>(phrase)] += 1.0;
  }
  int tokens = 0;
  if (rc == SQLITE_OK) rc = api->xColumnSize(fts, -1, &tokens);
  if (rc != SQLITE_OK) return sqlite3_result_error_code(ctx, rc);
  const double D = (double)tokens;

  double score = 0.0;
  // In a row of average length the denominator is freq + 1.2, so a single match adds 2.2 / 2.2 = 1
  // times the weight.
  for (std::size_t i = 0; i < freq.size(); ++i)
    score += idf[i] * ((freq[i] * (k1 + 1.0)) / (freq[i] + k1 * (1 - b + b * D / avgdl)));
  // Negated so that an ascending sort puts the best match first.
  sqlite3_result_double(ctx, -1.0 * score);
}

}  // namespace

int registerRankFunctions(sqlite3* handle) {
  fts5_api* api = nullptr;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(handle, "SELECT fts5(?1)", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  // fts5() writes its API pointer to the address bound here, and only accepts it under this exact
  // type name.
  sqlite3_bind_pointer(stmt, 1, &api, "fts5_api_ptr", nullptr);
  // The result is not read here, as sqlite3_finalize reports a failed step again.
  sqlite3_step(stmt);
  rc = sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return rc;
  if (!api) return SQLITE_ERROR;
  return api->xCreateFunction(api, kSampledBm25, nullptr, sampledBm25, nullptr);
}

}  // namespace corvella
