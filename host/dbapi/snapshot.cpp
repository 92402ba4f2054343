/*
 * Loads the selected notes into memory, then takes them one by one: look for a recent version,
 * insert a new one, prune the old. It must run before the update, since it copies what the notes
 * table holds at that moment. Nothing is reported back to the caller.
 */
#include "dbapi/snapshot.h"

#include "core/uuid.h"

namespace corvella {
namespace {

struct NoteText {
  std::string id, title, content;
};

std::vector<NoteText> readNotes(Database& db, const WhereClause& where) {
  std::vector<NoteText> notes;
  auto args = toSqlArgs(where.args);
  if (!args) return notes;
  auto rows = db.query("SELECT id, title, content FROM notes" + where.sql, *args);
  if (!rows) return notes;
  for (;;) {
    // A failed step ends the loop like the last row does, so the notes read so far are still
    // returned.
    auto more = rows->step();
    if (!more || !*more) break;
    notes.push_back({std::string(rows->columnText(0)), std::string(rows->columnText(1)),
                     std::string(rows->columnText(2))});
  }
  return notes;
}

}  // namespace

void snapshotNotes(Database& db, const Clock& clock, const std::vector<Filter>& filters) {
  auto notesTable = validTable("notes");
  auto where = buildWhere(**notesTable, filters);
  if (!where) return;
  const std::vector<NoteText> notes = readNotes(db, *where);

  const TimePoint now = clock.now();
  const std::string taken = formatISO(now);
  // At 12:00:00 the cutoff is 11:55:00; a version stamped exactly then is not newer, so another is
  // taken.
  const std::string cutoff = formatISO(now - kSnapshotQuietInterval);
  for (const NoteText& note : notes) {
    auto recent = db.scalar(
        "SELECT count(*) FROM note_versions WHERE note_id = ? AND created_at > ?",
        {note.id, cutoff});
    // If the count fails, the copy is made anyway.
    if (recent && *recent > 0) continue;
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
