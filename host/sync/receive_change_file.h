#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "db/database.h"
#include "sync/apply_changes.h"
#include "sync/change_recorder.h"

namespace corvella {

// What became of one of another machine's change files.
struct Received {
  enum class Outcome { kApplied, kRefused, kNewerSchema };
  Outcome outcome = Outcome::kRefused;
  Applied applied;     // when applied
  std::string reason;  // when refused, in words
};

// Takes one change file as it came from the folder, trusting nothing in it:
// the header (whole, unaltered, named for `peer` and `seq`), the schema, the
// changeset by our own strict reader, and only then SQLite's apply. A file
// that fails a check is refused whole, with nothing of it applied; one from a
// newer schema is left for a later version of this program. An error is this
// machine's own trouble (the disk, the database), never the file's.
Result<Received> receiveChangeFile(Database& db, ChangeRecorder* recorder, std::string_view bytes,
                                   const std::string& peer, std::int64_t seq,
                                   const std::string& self,
                                   const std::function<void()>& beforeCommit = {});

}  // namespace corvella
