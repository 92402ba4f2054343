#pragma once

#include <vector>

#include "core/clock.h"
#include "db/database.h"
#include "dbapi/query_options.h"

namespace corvella {

// A note keeps a snapshot at most once per quiet interval, and this many snapshots in all.
inline constexpr std::chrono::seconds kSnapshotQuietInterval{300};
inline constexpr int kSnapshotsKept = 20;

// Before the content of the notes that `filters` select is replaced, copies each
// one's title and content into note_versions, unless it has a copy newer than the
// quiet interval, and prunes its older copies. Best effort: every failure is
// skipped and the update goes on.
//
// `keep` overrides the quiet interval: a restore keeps the text it replaces, and
// a writer whose text started from another `updated_at` than the stored one keeps
// the stored text when it differs from `newContent`, so a change made meanwhile
// elsewhere is never lost. A text already the newest version is not kept twice.
void snapshotNotes(Database& db, const Clock& clock, const std::vector<Filter>& filters,
                   const KeepStored& keep = {}, const Json* newContent = nullptr);

}  // namespace corvella
