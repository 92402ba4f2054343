/*
 * Holds the SQL that creates the database's tables, indexes and full-text search, and the steps
 * that bring older files to the same shape. The macros let one text serve both the full script and
 * the pieces that migrations and fullTextIndexOf hand out separately, so the two cannot drift
 * apart. On opening, the script runs first, then the column migrations, then the indexes that
 * depend on those columns, and last the numbered version steps.
 */
#include "db/schema.h"

namespace corvella {

// The full-text table reads its text from tasks and keeps only the index, so these triggers must
// mirror every write. FTS5 cannot look up what a changed row used to say: its 'delete' command has
// to be given the old values exactly as indexed, or stale terms stay behind. An update therefore
// removes the old values, then adds the new: "buy milk" becoming "buy bread" takes out buy and
// milk, then puts in buy and bread.
#define CV_TASKS_FTS_TRIGGERS                                                           \
  "CREATE TRIGGER IF NOT EXISTS tasks_fts_ai AFTER INSERT ON tasks BEGIN\n"             \
  "  INSERT INTO tasks_fts(rowid, text, description)\n"                                 \
  "  VALUES (new.rowid, new.text, new.description);\n"                                  \
  "END;\n"                                                                              \
  "CREATE TRIGGER IF NOT EXISTS tasks_fts_ad AFTER DELETE ON tasks BEGIN\n"             \
  "  INSERT INTO tasks_fts(tasks_fts, rowid, text, description)\n"                      \
  "  VALUES ('delete', old.rowid, old.text, old.description);\n"                        \
  "END;\n"                                                                              \
  "CREATE TRIGGER IF NOT EXISTS tasks_fts_au AFTER UPDATE ON tasks BEGIN\n"             \
  "  INSERT INTO tasks_fts(tasks_fts, rowid, text, description)\n"                      \
  "  VALUES ('delete', old.rowid, old.text, old.description);\n"                        \
  "  INSERT INTO tasks_fts(rowid, text, description)\n"                                 \
  "  VALUES (new.rowid, new.text, new.description);\n"                                  \
  "END;\n"

// Works as the tasks triggers do, with tags as a third column. The column list here must match the
// notes_fts table, so a newly indexed column has to go into both, and existing files need the
// table and triggers dropped and made again, since IF NOT EXISTS keeps the old ones.
#define CV_NOTES_FTS_TRIGGERS                                               \
  "CREATE TRIGGER IF NOT EXISTS notes_fts_ai AFTER INSERT ON notes BEGIN\n" \
  "  INSERT INTO notes_fts(rowid, title, content, tags)\n"                  \
  "  VALUES (new.rowid, new.title, new.content, new.tags);\n"               \
  "END;\n"                                                                  \
  "CREATE TRIGGER IF NOT EXISTS notes_fts_ad AFTER DELETE ON notes BEGIN\n" \
  "  INSERT INTO notes_fts(notes_fts, rowid, title, content, tags)\n"       \
  "  VALUES ('delete', old.rowid, old.title, old.content, old.tags);\n"     \
  "END;\n"                                                                  \
  "CREATE TRIGGER IF NOT EXISTS notes_fts_au AFTER UPDATE ON notes BEGIN\n" \
  "  INSERT INTO notes_fts(notes_fts, rowid, title, content, tags)\n"       \
  "  VALUES ('delete', old.rowid, old.title, old.content, old.tags);\n"     \
  "  INSERT INTO notes_fts(rowid, title, content, tags)\n"                  \
  "  VALUES (new.rowid, new.title, new.content, new.tags);\n"               \
  "END;\n"

// Prefix indexes for every prefix length the palette's typed words commonly
// have: a longer prefix than the longest index merges the doclists of every
// term it starts, again for each statement of a search. A note's tags are
// indexed as their stored JSON text: the tokenizer reads only the names' words.
#define CV_NOTES_FTS_TABLE                                                               \
  "CREATE VIRTUAL TABLE IF NOT EXISTS notes_fts USING fts5(\n"                           \
  "  title, content, tags, content='notes', content_rowid='rowid', prefix='2 3 4 5 6'\n" \
  ");\n"
// The notes table is a macro of its own because one version step remakes it alone. With content=
// naming the source table, dropping a full-text table loses only the index, which 'rebuild' fills
// again from the source rows.
#define CV_FTS_TABLES                                                                 \
  CV_NOTES_FTS_TABLE                                                                  \
  "CREATE VIRTUAL TABLE IF NOT EXISTS tasks_fts USING fts5(\n"                        \
  "  text, description, content='tasks', content_rowid='rowid', prefix='2 3 4 5 6'\n" \
  ");\n"

// The header's extern declarations give these constants external linkage; without them a const at
// namespace scope would be private to its source file.
const char* const kTasksFtsTriggers = CV_TASKS_FTS_TRIGGERS;
const char* const kNotesFtsTable = CV_NOTES_FTS_TABLE;
const char* const kFtsTables = CV_FTS_TABLES;

// The match is exact and case-sensitive. The table is static, so a returned pointer stays valid
// for the life of the program. The version steps use the entry for notes without a null check, so
// it has to stay in the list.
const FullTextIndex* fullTextIndexOf(std::string_view table) {
  // The drop scripts have no IF EXISTS: if a trigger is already gone, the script fails at that
  // statement and the ones after it do not run.
  static const FullTextIndex kIndexes[] = {
      {"notes", "notes_fts", CV_NOTES_FTS_TRIGGERS,
       "DROP TRIGGER notes_fts_ai; DROP TRIGGER notes_fts_ad; DROP TRIGGER notes_fts_au;"},
      {"tasks", "tasks_fts", CV_TASKS_FTS_TRIGGERS,
       "DROP TRIGGER tasks_fts_ai; DROP TRIGGER tasks_fts_ad; DROP TRIGGER tasks_fts_au;"},
  };
  for (const FullTextIndex& index : kIndexes)
    if (table == index.table) return &index;
  return nullptr;
}

// Runs on every open, so it must be harmless on a file that already has everything. IF NOT EXISTS
// leaves an existing table exactly as it is, so a column added here also needs an ALTER TABLE step
// to reach older files. The indexes in this script must name only columns that the oldest files
// already have, because a failure here stops the opening. The full-text tables and triggers are
// joined on by literal concatenation.
const char* const kSchemaScript = R"sql(
CREATE TABLE IF NOT EXISTS notes (
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '',
  user_id TEXT NOT NULL,
  pinned INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT,
  position REAL NOT NULL DEFAULT 0,
  folder_id TEXT,
  is_protected INTEGER NOT NULL DEFAULT 0,
  password TEXT,
  is_deleted INTEGER NOT NULL DEFAULT 0,
  deleted_at TEXT,
  tags TEXT NOT NULL DEFAULT '[]'
);
CREATE TABLE IF NOT EXISTS folders (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  user_id TEXT NOT NULL,
  created_at TEXT NOT NULL,
  position REAL NOT NULL DEFAULT 0,
  parent_id TEXT,
  color TEXT,
  icon TEXT,
  icon_size TEXT
);
CREATE TABLE IF NOT EXISTS tasks (
  id TEXT PRIMARY KEY,
  text TEXT NOT NULL DEFAULT '',
  completed INTEGER NOT NULL DEFAULT 0,
  user_id TEXT NOT NULL,
  created_at TEXT NOT NULL,
  position REAL NOT NULL DEFAULT 0,
  column_id TEXT,
  is_deleted INTEGER NOT NULL DEFAULT 0,
  linked_note_id TEXT,
  description TEXT,
  due_date TEXT,
  checklist TEXT,
  labels TEXT,
  is_archived INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS kanban_boards (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  user_id TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT,
  icon TEXT
);
CREATE TABLE IF NOT EXISTS kanban_columns (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  emoji TEXT,
  position REAL NOT NULL DEFAULT 0,
  user_id TEXT NOT NULL,
  is_default INTEGER NOT NULL DEFAULT 0,
  color_hex TEXT,
  board_id TEXT,
  created_at TEXT,
  wip_limit INTEGER
);
CREATE TABLE IF NOT EXISTS reminders (
  id TEXT PRIMARY KEY,
  text TEXT NOT NULL DEFAULT '',
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  completed INTEGER NOT NULL DEFAULT 0,
  user_id TEXT NOT NULL,
  repeat TEXT NOT NULL DEFAULT 'none',
  notified_at TEXT
);
CREATE TABLE IF NOT EXISTS profiles (
  id TEXT PRIMARY KEY,
  email TEXT,
  has_seen_onboarding INTEGER NOT NULL DEFAULT 0,
  theme_params TEXT
);
CREATE TABLE IF NOT EXISTS user_settings (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL UNIQUE,
  encryption_key_created INTEGER NOT NULL DEFAULT 0,
  sort_mode TEXT
);
CREATE TABLE IF NOT EXISTS note_versions (
  id TEXT PRIMARY KEY,
  note_id TEXT NOT NULL,
  title TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL
);

CREATE INDEX IF NOT EXISTS idx_notes_folder ON notes(folder_id);
CREATE INDEX IF NOT EXISTS idx_tasks_column ON tasks(column_id);
CREATE INDEX IF NOT EXISTS idx_columns_board ON kanban_columns(board_id);
CREATE INDEX IF NOT EXISTS idx_versions_note ON note_versions(note_id);
)sql" CV_FTS_TABLES CV_NOTES_FTS_TRIGGERS CV_TASKS_FTS_TRIGGERS;

// Both indexes start with the columns a query fixes by equality and continue in its sort order.
// With is_deleted = 0 fixed, the first gives pinned notes first, then by position, then newest
// first. With user_id and is_deleted fixed, the second is walked backwards over created_at to give
// the newest first. They need is_deleted, which an older file gains only from the column
// migrations; in the main script they would fail there.
const char* const kIndexesAfterMigrations =
    // The clipper's list, in its order: read from the front, no sort.
    "CREATE INDEX IF NOT EXISTS idx_notes_list "
    "ON notes(is_deleted, pinned DESC, position, created_at DESC);"
    // The dashboard's list, newest first: read in order, so that 100,000 rows
    // are not sorted through temporary files.
    "CREATE INDEX IF NOT EXISTS idx_notes_newest "
    "ON notes(user_id, is_deleted, created_at);";

// Each entry is run by its own call, because on a file that already has a column the ALTER TABLE
// fails as a duplicate, and in a single script that would stop all that follow. SQLite adds a NOT
// NULL column only with a non-null default, which existing rows then read. The size is also in the
// header and must grow with the list: too small does not compile, while too large leaves null
// pointers for the loop to run.
const char* const kColumnMigrations[13] = {
    "ALTER TABLE reminders ADD COLUMN repeat TEXT NOT NULL DEFAULT 'none'",
    "ALTER TABLE reminders ADD COLUMN notified_at TEXT",
    "ALTER TABLE notes ADD COLUMN is_deleted INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE notes ADD COLUMN deleted_at TEXT",
    "ALTER TABLE folders ADD COLUMN parent_id TEXT",
    "ALTER TABLE folders ADD COLUMN color TEXT",
    "ALTER TABLE folders ADD COLUMN icon TEXT",
    "ALTER TABLE tasks ADD COLUMN due_date TEXT",
    "ALTER TABLE tasks ADD COLUMN checklist TEXT",
    "ALTER TABLE tasks ADD COLUMN labels TEXT",
    "ALTER TABLE tasks ADD COLUMN is_archived INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE kanban_columns ADD COLUMN wip_limit INTEGER",
    // Last in the row on every file, so that changesets name it in the same place.
    "ALTER TABLE notes ADD COLUMN tags TEXT NOT NULL DEFAULT '[]'",
};

}  // namespace corvella
