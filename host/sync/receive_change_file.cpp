/*
 * Puts the bytes through its checks in order, stopping at the first failure: size, decoding, the
 * device and seq they carry, schema, changeset, apply. What the file gets wrong comes back as an
 * outcome, and trouble on this machine as an error.
 */
#include "sync/receive_change_file.h"

#include "db/schema.h"
#include "sync/change_file.h"
#include "sync/changeset_validator.h"

namespace corvella {
namespace {

Received refused(std::string reason) {
  return Received{Received::Outcome::kRefused, {}, std::move(reason)};
}

}  // namespace

Result<Received> receiveChangeFile(Database& db, ChangeRecorder* recorder, std::string_view bytes,
                                   const std::string& peer, std::int64_t seq,
                                   const std::string& self,
                                   const std::function<void()>& beforeCommit) {
  if (bytes.size() > kMaxChangeFileBytes) return refused("too large");
  auto file = decodeChangeFile(bytes);
  if (!file) return refused(file.error().message);
  if (file->device != peer || file->seq != seq) return refused("named for another file");
  // Decided before the changeset is read against this schema's tables, so a newer file is held
  // back and not refused as damaged.
  if (file->schema > kSchemaVersion) return Received{Received::Outcome::kNewerSchema, {}, {}};
  CV_ASSIGN(tables, syncedTableShapes(db));
  auto rows = validateChangeset(file->changeset, tables);
  if (!rows) return refused("damaged changeset: " + rows.error().message);
  auto applied = applyChangeFile(db, recorder, *file, *rows, self, beforeCommit);
  // Only kDamaged counts against the file. Other kinds go back as errors, so take does not record
  // the file in sync_damaged.
  if (!applied && applied.error().kind == ErrorKind::kDamaged) return refused(applied.error().message);
  if (!applied) return applied.error();
  return Received{Received::Outcome::kApplied, *applied, {}};
}

}  // namespace corvella
