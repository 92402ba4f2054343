#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/result.h"
#include "db/database.h"
#include "sync/change_file.h"
#include "sync/change_recorder.h"
#include "sync/changeset_validator.h"

namespace corvella {

struct Applied {
  std::int64_t changes = 0;  // rows the file changed here
  int keptVersions = 0;      // note texts that lost a conflict, kept as versions
  // Ids of the notes the file changed here.
  std::vector<std::string> notes = {};
};

// Applies another machine's change file in one transaction, together with
// how far that machine's files are applied, so a crash leaves either all of
// it or none. A row changed on both sides keeps the newer change (its
// `updated_at`, else when it was committed; ties go to the larger machine id);
// a note text that loses is kept as a version of the note; a delete against a
// later edit keeps the edit. `recorder` (when recording) is paused so the
// changes are not sent back. The changeset must have passed
// validateChangeset, which gave `rows`. A file that is bad in itself (its
// bytes, or a row that breaks a table's rules) fails with ErrorKind::kDamaged;
// any other error is this machine's own. `beforeCommit` is a seam for tests.
Result<Applied> applyChangeFile(Database& db, ChangeRecorder* recorder, const ChangeFile& file,
                                const std::vector<ChangedRow>& rows, const std::string& self,
                                const std::function<void()>& beforeCommit = {});

}  // namespace corvella
