#include "db/open_db.h"

#include "core/data_dir.h"
#include "db/schema.h"

namespace corvella {
namespace fs = std::filesystem;
namespace {

constexpr const char* kProfileEmail = "local@corvella.invalid";

// A full-text index holds one docsize row per indexed row; when the counts
// differ (an index added to a file that already had rows, say) rebuild it.
void checkIndex(Database& db, const char* fts, const char* table) {
  auto indexed = db.scalar(std::string("SELECT count(*) FROM ") + fts + "_docsize");
  auto rows = db.scalar(std::string("SELECT count(*) FROM ") + table);
  if ((indexed ? *indexed : 0) != (rows ? *rows : 0))
    (void)db.run(std::string("INSERT INTO ") + fts + "(" + fts + ") VALUES ('rebuild')");
}

void migrateVersions(Database& db) {
  auto version = db.scalar("PRAGMA user_version");
  int current = version ? static_cast<int>(*version) : 0;
  if (current < 2) {
    (void)db.exec(
        "DROP TRIGGER IF EXISTS tasks_fts_ai; DROP TRIGGER IF EXISTS tasks_fts_ad;"
        "DROP TRIGGER IF EXISTS tasks_fts_au;");
    (void)db.exec(kTasksFtsTriggers);
    (void)db.run("INSERT INTO tasks_fts(tasks_fts) VALUES ('rebuild')");
    (void)db.exec("PRAGMA user_version = 2");
  }
  if (current < 3) {
    (void)db.exec("ALTER TABLE kanban_boards ADD COLUMN icon TEXT");
    (void)db.exec("PRAGMA user_version = 3");
  }
  if (current < 4) {
    (void)db.exec("ALTER TABLE folders ADD COLUMN icon_size TEXT");
    (void)db.exec("PRAGMA user_version = 4");
  }
  if (current < 6) {
    // Prefix indexes for the palette's typed prefixes; FTS5 takes them only
    // when the table is made, so the full-text tables are made again.
    // All of it or none: a failure leaves the old tables for the next start.
    auto tx = db.begin();
    if (tx && db.exec(std::string("DROP TABLE IF EXISTS notes_fts;"
                                  "DROP TABLE IF EXISTS tasks_fts;") +
                      kFtsTables +
                      "INSERT INTO notes_fts(notes_fts) VALUES ('rebuild');"
                      "INSERT INTO tasks_fts(tasks_fts) VALUES ('rebuild');"
                      "PRAGMA user_version = 6;"))
      (void)tx->commit();
  }
  if (current < 7) {
    // The notes' index takes their tags as a third column (the column itself
    // came with the column migrations): the table and its triggers are made
    // again and every note indexed anew. All of it or none, as above.
    const FullTextIndex* notes = fullTextIndexOf("notes");
    auto tx = db.begin();
    if (tx && db.exec(std::string("DROP TRIGGER IF EXISTS notes_fts_ai;"
                                  "DROP TRIGGER IF EXISTS notes_fts_ad;"
                                  "DROP TRIGGER IF EXISTS notes_fts_au;"
                                  "DROP TABLE IF EXISTS notes_fts;") +
                      kNotesFtsTable + notes->createTriggers +
                      "INSERT INTO notes_fts(notes_fts) VALUES ('rebuild');"
                      "PRAGMA user_version = 7;"))
      (void)tx->commit();
  }
}

// Notes in the trash for 30 days go for good, and their versions with them
// (with any a note deleted forever left behind): nothing of a note deleted
// forever stays. One transaction, so a failure leaves both as they were.
void purgeTrash(Database& db, const Clock& clock) {
  std::string cutoff = formatISO(localDaysBefore(clock.now(), 30));
  auto tx = db.begin();
  if (!tx) return;
  if (!db.run("DELETE FROM notes WHERE is_deleted = 1 AND deleted_at IS NOT NULL AND deleted_at < ?",
              {cutoff}))
    return;
  if (!db.run("DELETE FROM note_versions WHERE note_id NOT IN (SELECT id FROM notes)")) return;
  (void)tx->commit();
}

}  // namespace

Result<std::unique_ptr<Database>> openDB(const Clock& clock) {
  auto dir = dataDir();
  if (!dir) return wrap("resolve config dir: ", dir.error());
  if (auto made = makePrivateDir(*dir); !made) return wrap("create data dir: ", made.error());

  // Made 0600 before SQLite opens it, so its journal files follow; journal
  // files an earlier version left readable are tightened too.
  const fs::path file = *dir / "corvella.db";
  if (auto made = makePrivateFile(file); !made) return wrap("open db: ", made.error());
  for (const char* journal : {"-wal", "-shm"}) {
    std::error_code ec;
    if (fs::exists(file.string() + journal, ec)) (void)makePrivateFile(file.string() + journal);
  }

  auto db = Database::open(file);
  if (!db) return wrap("open db: ", db.error());
  // One transaction from the schema to the seed: a new file is made with one
  // sync of the log instead of one per statement (most of a first start's
  // time), and a start that fails leaves the file as it was.
  auto tx = (*db)->begin();
  if (!tx) return wrap("apply schema: ", tx.error());
  if (auto applied = (*db)->exec(kSchemaScript); !applied)
    return wrap("apply schema: ", applied.error());

  for (const char* migration : kColumnMigrations) (void)(*db)->exec(migration);
  if (auto indexed = (*db)->exec(kIndexesAfterMigrations); !indexed)
    return wrap("apply schema: ", indexed.error());
  checkIndex(**db, "notes_fts", "notes");
  checkIndex(**db, "tasks_fts", "tasks");
  migrateVersions(**db);
  purgeTrash(**db, clock);

  if (auto seeded = seed(**db); !seeded) return wrap("seed: ", seeded.error());
  if (auto committed = tx->commit(); !committed) return wrap("apply schema: ", committed.error());
  return db;
}

Result<void> seed(Database& db) {
  for (const char* table :
       {"notes", "folders", "tasks", "kanban_boards", "kanban_columns", "reminders"}) {
    CV_TRY(db.run(std::string("UPDATE ") + table + " SET user_id = ? WHERE user_id = 'local-user'",
                  {std::string(kLocalUserId)}));
  }
  (void)db.run("DELETE FROM profiles WHERE id = 'local-user'");
  (void)db.run("DELETE FROM user_settings WHERE user_id = 'local-user'");
  CV_TRY(db.run("INSERT INTO profiles (id, email) VALUES (?, ?) ON CONFLICT DO NOTHING",
                {std::string(kLocalUserId), std::string(kProfileEmail)}));
  CV_TRY(db.run(
      "INSERT INTO user_settings (id, user_id, encryption_key_created, sort_mode) "
      "VALUES (?, ?, 0, 'custom') ON CONFLICT DO NOTHING",
      {std::string(kLocalUserId), std::string(kLocalUserId)}));
  return {};
}

}  // namespace corvella
