/*
 * Copies notes' stored text into note_versions, so it has to run before the update overwrites that
 * text. The matching notes are first read into memory, then each is tested: a forced copy is
 * skipped if it equals the newest version, an ordinary one if a recent copy exists. One clock
 * reading dates every copy of a call.
 */
#include "dbapi/snapshot.h"

#include "core/uuid.h"

namespace corvella {
namespace {

struct NoteText {
  std::string id, title, content;
  Json updatedAt;  // null when the note was never updated
};

// A read error midway ends the loop as the last row does, and the notes read so far are returned.
std::vector<NoteText> readNotes(Database& db, const WhereClause& where) {
  std::vector<NoteText> notes;
  auto args = toSqlArgs(where.args);
  if (!args) return notes;
  auto rows = db.query("SELECT id, title, content, updated_at FROM notes" + where.sql, *args);
  if (!rows) return notes;
  for (;;) {
    auto more = rows->step();
    if (!more || !*more) break;
    notes.push_back({std::string(rows->columnText(0)), std::string(rows->columnText(1)),
                     std::string(rows->columnText(2)),
                     rows->columnIsNull(3) ? Json() : Json(std::string(rows->columnText(3)))});
  }
  return notes;
}

// Whether this note's stored text must be kept whatever the quiet interval.
bool mustKeep(const NoteText& note, const KeepStored& keep, const Json* newContent) {
  if (keep.always) return true;
  // With "10:00" expected and "10:05" stored, the note counts as changed, and without a newContent
  // to compare it is kept.
  if (!keep.expectedUpdatedAt || note.updatedAt == *keep.expectedUpdatedAt) return false;
  // Changed meanwhile, but the writer stores the same text: nothing would be lost.
  return !(newContent && newContent->is_string() && *newContent == note.content);
}

// A failed lookup answers false, so the caller stores a possible duplicate rather than skipping
// the copy.
bool isNewestVersion(Database& db, const NoteText& note) {
  auto rows = db.query(
      "SELECT title, content FROM note_versions WHERE note_id = ? ORDER BY created_at DESC LIMIT 1",
      {note.id});
  if (!rows) return false;
  auto more = rows->step();
  return more && *more && rows->columnText(0) == note.title && rows->columnText(1) == note.content;
}

}  // namespace

void snapshotNotes(Database& db, const Clock& clock, const std::vector<Filter>& filters,
                   const KeepStored& keep, const Json* newContent) {
  auto notesTable = validTable("notes");
  auto where = buildWhere(**notesTable, filters);
  if (!where) return;
  const std::vector<NoteText> notes = readNotes(db, *where);

  const TimePoint now = clock.now();
  const std::string taken = formatISO(now);
  // At 12:10:00 the cutoff is 12:05:00: a copy from 12:06:00 blocks a new one, one from exactly
  // 12:05:00 does not.
  const std::string cutoff = formatISO(now - kSnapshotQuietInterval);
  // Inserting before pruning makes the new copy count towards the limit: with 20 stored, the 21st
  // pushes out the oldest.
  for (const NoteText& note : notes) {
    if (mustKeep(note, keep, newContent)) {
      if (isNewestVersion(db, note)) continue;
    } else {
      auto recent = db.scalar(
          "SELECT count(*) FROM note_versions WHERE note_id = ? AND created_at > ?",
          {note.id, cutoff});
      if (recent && *recent > 0) continue;
    }
    (void)db.run(
        "INSERT INTO note_versions (id, note_id, title, content, created_at) VALUES (?, ?, ?, ?, ?)",
        {newUUID(), note.id, note.title, note.content, taken});
    (void)db.run(
        "DELETE FROM note_versions WHERE note_id = ? AND id NOT IN ("
        "SELECT id FROM note_versions WHERE note_id = ? ORDER BY created_at DESC LIMIT ?)",
        {note.id, note.id, std::int64_t{kSnapshotsKept}});
  }
}

}  // namespace corvella
