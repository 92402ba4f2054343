#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backup/backup_file.h"
#include "backup/json_backup.h"
#include "core/data_dir.h"
#include "db/open_db.h"
#include "support/fake_shell.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kRowsPerTable = 2000;

// Where the child tells its parent that it has stopped inside an import.
int haltPipe = -1;

// halt_here(): reports through the pipe, then waits to be killed.
void haltHere(sqlite3_context* context, int, sqlite3_value**) {
  char byte = 'h';
  (void)!::write(haltPipe, &byte, 1);
  for (;;) ::pause();
}

int registerHalt(sqlite3* db, char**, const sqlite3_api_routines*) {
  return sqlite3_create_function(db, "halt_here", 0, SQLITE_UTF8, nullptr, haltHere, nullptr,
                                 nullptr);
}

std::string rowId(const char* table, int i) {
  return std::string(table) + "-" + std::to_string(i);
}

// A backup of kRowsPerTable rows in every table, with content large enough
// that a table's transaction spills pages before it commits.
std::string largeBackup() {
  const std::string body = "<p>" + std::string(600, 'x') + " &amp; </p>";
  Json tables = Json::object();
  for (int i = 0; i < kRowsPerTable; ++i) {
    tables["notes"].push_back({{"id", rowId("notes", i)}, {"title", "Note"}, {"content", body}});
    tables["folders"].push_back({{"id", rowId("folders", i)}, {"name", "Folder"}});
    tables["tasks"].push_back({{"id", rowId("tasks", i)}, {"text", "Task"}, {"description", body}});
    tables["kanban_boards"].push_back({{"id", rowId("kanban_boards", i)}, {"name", "Board"}});
    tables["kanban_columns"].push_back({{"id", rowId("kanban_columns", i)}, {"name", "Column"}});
    tables["reminders"].push_back(
        {{"id", rowId("reminders", i)}, {"date", "2026-03-10"}, {"time", "09:00"}});
    tables["note_versions"].push_back(
        {{"id", rowId("note_versions", i)}, {"note_id", "notes-0"}, {"content", body}});
  }
  return Json({{"tables", tables}}).dump();
}

// Runs the import in a child that stops at the given row of the given table;
// answers false when the child never got there.
bool importAndKill(const fs::path& backup, const std::string& table, const std::string& id) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    haltPipe = fds[1];
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerHalt));
    ManualClock clock(testing::fixedNow());
    testing::FakeShell shell;
    testing::FakeNotifier notifier;
    App app(clock, notifier);
    auto db = openDB(clock);
    if (!db) ::_exit(2);
    app.setDatabase(std::move(*db));
    app.setCtx(&shell);
    shell.dialogAnswer = backup;
    if (!app.db()->exec("CREATE TEMP TRIGGER halt AFTER INSERT ON " + table + " WHEN NEW.id = '" +
                        id + "' BEGIN SELECT halt_here(); END;"))
      ::_exit(3);
    (void)ImportBackupDialog(app);
    ::_exit(4);  // finished without stopping
  }
  ::close(fds[1]);
  char byte = 0;
  const bool halted = child > 0 && ::read(fds[0], &byte, 1) == 1;
  ::close(fds[0]);
  if (child > 0) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  return halted;
}

// The import is one transaction, written while the file is read: a process
// killed in any table leaves every table as it was.
TEST(ImportFault, AKilledImportLeavesEveryTableUntouched) {
  struct Case {
    std::string table;
    int row;
  };
  const Case cases[] = {
      {"notes", kRowsPerTable / 2}, {"tasks", kRowsPerTable - 1}, {"note_versions", 1}};
  for (const Case& c : cases) {
    testing::TempConfig config;
    {
      auto db = openDB(SystemClock());  // the schema, made before the child starts
      ASSERT_TRUE(db.ok()) << db.error().message;
    }
    const fs::path backup = config.root() / "large.json";
    ASSERT_TRUE(writeFile(backup, largeBackup(), fs::perms(0644)).ok());

    ASSERT_TRUE(importAndKill(backup, c.table, rowId(c.table.c_str(), c.row))) << c.table;

    auto db = Database::open(config.dataDir() / "corvella.db");
    ASSERT_TRUE(db.ok()) << db.error().message;
    {
      auto check = (*db)->query("PRAGMA integrity_check");
      ASSERT_TRUE(check.ok() && *check->step());
      EXPECT_EQ(check->columnText(0), "ok") << c.table;
    }

    for (const char* table : kBackupTables) {
      auto rows = (*db)->scalar(std::string("SELECT count(*) FROM ") + table);
      ASSERT_TRUE(rows.ok());
      EXPECT_EQ(*rows, 0) << "killed in " << c.table << ", " << table;
    }
  }
}

}  // namespace
}  // namespace corvella
