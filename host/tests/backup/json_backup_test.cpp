/*
 * Exports and imports JSON backups through the dialog functions, against a real database and a
 * fake window that answers each dialog with a path chosen by the test. Both functions return an
 * empty string on success or when the dialog is cancelled, and an error text otherwise. The tests
 * then look at the file, the rows, the toasts and the events sent to the window. Export and import
 * work piece by piece, so several tests hold them against the whole-text encoder and the
 * whole-file reader, which must agree with them. The second group covers the tags of notes.
 */
#include "backup/json_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "backup/backup_file.h"
#include "core/process.h"
#include "exchange/file_encoding.h"
#include "exchange_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::ExchangeTest;

// Each helper sets the dialog's answer first, since the function under test asks the window for
// its path. The answer stays set until the next helper changes it.
class JsonBackupTest : public ExchangeTest {
 protected:
  std::string exportTo(const fs::path& path) {
    dialogs.dialogAnswer = path;
    return ExportBackupDialog(app);
  }
  std::string importFrom(const fs::path& path) {
    dialogs.dialogAnswer = path;
    return ImportBackupDialog(app);
  }
  // Writes over the same in.json each time, so a test can import many texts in a row.
  std::string importText(const std::string& text) {
    write(file("in.json"), text);
    return importFrom(file("in.json"));
  }

  // One row in each backup table.
  void fillEveryTable() {
    // Rows come after those they refer to: the folder before its note, the board before its
    // column, the column before its task. The total of seven rows is what the round trip test
    // expects in its toast.
    insert("folders", {{"id", "f1"}, {"name", "Work"}, {"position", 1.5}});
    insert("notes",
           {{"id", "n1"}, {"title", "A & B"}, {"content", "<p>x</p>"}, {"folder_id", "f1"}});
    insert("kanban_boards", {{"id", "b1"}, {"name", "Board"}});
    insert("kanban_columns",
           {{"id", "c1"}, {"name", "To do"}, {"board_id", "b1"}, {"wip_limit", 3}});
    insert("tasks", {{"id", "t1"}, {"text", "Task"}, {"column_id", "c1"}, {"checklist", "[]"}});
    insert("reminders",
           {{"id", "r1"}, {"text", "Call"}, {"date", "2026-03-11"}, {"time", "09:30"}});
    insert("note_versions", {{"id", "v1"}, {"note_id", "n1"}, {"title", "A"}, {"content", "old"}});
  }
};

// The top-level members keep a fixed order while the tables are sorted by name, and the file ends
// without a newline. The date comes from the test clock, so the whole text can be compared.
TEST_F(JsonBackupTest, ExportOfAnEmptyDatabaseWritesSevenEmptyTables) {
  ASSERT_EQ(exportTo(file("out.json")), "");
  EXPECT_EQ(read(file("out.json")),
            "{\n"
            "  \"app\": \"Corvella Desktop\",\n"
            "  \"version\": \"1.0.0\",\n"
            "  \"created_at\": \"2026-03-10T12:00:00Z\",\n"
            "  \"tables\": {\n"
            "    \"folders\": [],\n"
            "    \"kanban_boards\": [],\n"
            "    \"kanban_columns\": [],\n"
            "    \"note_versions\": [],\n"
            "    \"notes\": [],\n"
            "    \"reminders\": [],\n"
            "    \"tasks\": []\n"
            "  }\n"
            "}");
  struct stat info;
  ASSERT_EQ(::stat(file("out.json").c_str(), &info), 0);
  // The file belongs to the user and is readable by others, unlike stored attachments, which are
  // 0600.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Backup saved: out.json"});
  EXPECT_EQ(dialogs.last.title, "Export Corvella backup");
  // The date in the name is a local one; it is fixed because the fixture sets the time zone to
  // UTC.
  EXPECT_EQ(dialogs.last.defaultName, "corvella-backup-2026-03-10.json");
  ASSERT_EQ(dialogs.last.filters.size(), 1u);
  EXPECT_EQ(dialogs.last.filters[0].name, "JSON backup");
  EXPECT_EQ(dialogs.last.filters[0].patterns, std::vector<std::string>{"*.json"});
  // events() leaves progress reports out, so this says only that an export does not ask the window
  // to reload.
  EXPECT_TRUE(events().empty());
}

TEST_F(JsonBackupTest, RowsAreWrittenSortedWithNumbersAndMarkupEscaped) {
  insert("kanban_columns", {{"id", "c1"},
                            {"name", "<b>&</b>"},
                            {"position", 2.5},
                            {"wip_limit", 3},
                            {"is_default", true},
                            {"created_at", "2026-01-01T00:00:00Z"}});
  auto file = exportBackup(db(), clock);
  ASSERT_TRUE(file.ok()) << file.error().message;
  EXPECT_NE(file->find("    \"kanban_columns\": [\n"
                       "      {\n"
                       "        \"board_id\": null,\n"
                       "        \"color_hex\": null,\n"
                       "        \"created_at\": \"2026-01-01T00:00:00Z\",\n"
                       "        \"emoji\": null,\n"
                       "        \"id\": \"c1\",\n"
                       "        \"is_default\": true,\n"
                       "        \"name\": \"\\u003cb\\u003e\\u0026\\u003c/b\\u003e\",\n"
                       "        \"position\": 2.5,\n"
                       "        \"user_id\": \"" + std::string(kLocalUserId) + "\",\n"
                       "        \"wip_limit\": 3\n"
                       "      }\n"
                       "    ],\n"),
            std::string::npos)
      << *file;
}

// The file is written as its rows are read; it must be byte for byte the
// file the whole-text encoder makes of the same rows: every table, more rows
// than fit one piece, and strings that need escapes or replacing.
TEST_F(JsonBackupTest, TheStreamedFileIsTheWholeTextEncodingByteForByte) {
  fillEveryTable();
  // Among these are the line separator U+2028, bytes that are not valid UTF-8, and every ASCII
  // control character but NUL, each a place where two encoders could differ.
  const std::string tricky[] = {
      "",
      "quote \" backslash \\ slash / tab \t line\nfeed \r\x01\x1f",
      "<script>alert('&amp;')</script>",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA8 separator",
      "broken \xFF\xFE UTF-8 \xC3",
      std::string(100 * 1024, 'x'),  // one row larger than a piece
      "every ASCII byte \x01\x02\x03\x04\x05\x06\a\b\t\n\v\f\r\x0e\x0f\x10\x11\x12\x13\x14\x15"
      "\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f !\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}~\x7f",
  };
  int n = 0;
  for (const std::string& text : tricky) {
    const std::string id = "tricky-" + std::to_string(n++);
    // n has already gone up, so pinned runs 1, 0, 1 and so on, and both values of the flag are
    // written.
    ASSERT_TRUE(db().run("INSERT INTO notes (id, title, content, user_id, created_at, pinned) "
                         "VALUES (?, ?, ?, 'u', 'x', ?)",
                         {id, text, text, static_cast<std::int64_t>(n % 2)})
                    .ok());
    // Positions from 1e-7 to 7e-7 test how very small numbers are written.
    insert("folders", {{"id", "folder-" + id}, {"name", text}, {"position", n * 1e-7}});
  }
  Json tasks = Json::array();
  // Positions run 0, 0.5, 1, 1.5, so whole and broken values of the same column are both covered.
  for (int i = 0; i < 2000; ++i)
    tasks.push_back({{"id", "task-" + std::to_string(i)},
                     {"text", "T & " + std::to_string(i)},
                     {"position", i * 0.5}});
  insert("tasks", tasks);

  Json tables = Json::object();
  for (const char* table : kBackupTables) {
    auto rows = bridge().select(table);
    ASSERT_TRUE(rows.ok()) << rows.error().message;
    tables[table] = Json(std::move(*rows));
  }
  // This builds the expected file in memory. It matches only because the test clock stands still:
  // created_at has to be the same here and in both exports below.
  auto whole = encodeExportFile({{"app", "Corvella Desktop"},
                                 {"version", kVersion},
                                 {"created_at", formatISO(clock.now())},
                                 {"tables", std::move(tables)}});
  ASSERT_TRUE(whole.ok()) << whole.error().message;

  ASSERT_EQ(exportTo(file("streamed.json")), "");
  const std::string streamed = read(file("streamed.json"));
  // The 100 KiB string is in a title, a content and a folder name, so the file must be well over
  // 200 KiB. This guards against a comparison of files too short to need several pieces.
  EXPECT_GT(streamed.size(), 200u * 1024);
  // A plain comparison, not EXPECT_EQ, so that a failure prints the first differing offset instead
  // of two huge texts. The four-iterator mismatch also copes with files of different length.
  EXPECT_TRUE(streamed == *whole)
      << "first difference at byte "
      << std::mismatch(streamed.begin(), streamed.end(), whole->begin(), whole->end()).first -
             streamed.begin();
  // The in-memory export has to give the same bytes as the one written to disk.
  auto text = exportBackup(db(), clock);
  ASSERT_TRUE(text.ok());
  EXPECT_TRUE(*text == *whole);
}

TEST_F(JsonBackupTest, MarkupRoundTripsByteForByte) {
  fillEveryTable();
  const std::string markup =
      "<h1 class=\"t\">Tom &amp; Jerry</h1>\n<p>5 &lt; 6 &gt; 4 \\ \"q\" \xC3\xA9\xE2\x82\xAC</p>";
  ASSERT_TRUE(bridge()
                  .DBUpdate("notes", Json({{"content", markup}}).dump(),
                            R"({"filters":[{"column":"id","op":"eq","value":"n1"}]})")
                  .ok());
  ASSERT_EQ(exportTo(file("first.json")), "");
  const std::string first = read(file("first.json"));
  EXPECT_EQ(first.find_first_of("<>&"), std::string::npos);
  EXPECT_NE(first.find("\\u003ch1 class=\\\"t\\\"\\u003eTom \\u0026amp; Jerry"), std::string::npos);

  ASSERT_EQ(importFrom(file("first.json")), "");
  EXPECT_EQ(text("SELECT content FROM notes WHERE id = 'n1'"), markup);
  ASSERT_EQ(exportTo(file("second.json")), "");
  // The import went over rows that were already there. An equal second export shows that it
  // changed no exported column, timestamps included.
  EXPECT_EQ(read(file("second.json")), first);
  EXPECT_EQ(toastBodies(),
            (std::vector<std::string>{"Backup saved: first.json", "Backup imported: 7 records",
                                      "Backup saved: second.json"}));
  EXPECT_EQ(events(), std::vector<std::string>{"data-imported"});
  EXPECT_EQ(dialogs.last.title, "Export Corvella backup");
}

TEST_F(JsonBackupTest, ImportMergesByIdUnderTheLocalUser) {
  // The file's row for n1 has no content or pinned member, so these two values must survive the
  // merge, while n2 is not in the file at all.
  insert("notes", {{"id", "n1"}, {"title", "old"}, {"content", "kept?"}, {"pinned", true}});
  insert("notes", {{"id", "n2"}, {"title", "untouched"}});
  // A wrong type for app and the unknown member extra are ignored. profiles is not a backup table,
  // so its row is neither stored nor counted.
  ASSERT_EQ(importText(R"({"app": 5, "tables": {
      "notes": [{"id": "n1", "title": "new", "user_id": "someone-else"},
                {"id": "n3", "title": "added", "user_id": "someone-else", "created_at": "2020-01-01T00:00:00Z"}],
      "profiles": [{"id": "p", "email": "x"}],
      "note_versions": [{"id": "v1", "note_id": "n1", "created_at": "2020-01-01T00:00:00Z"}]},
      "extra": true})"),
            "");
  EXPECT_EQ(text("SELECT title || '|' || content || '|' || pinned FROM notes WHERE id = 'n1'"),
            "new|kept?|1");
  EXPECT_EQ(text("SELECT title FROM notes WHERE id = 'n2'"), "untouched");
  EXPECT_EQ(text("SELECT created_at FROM notes WHERE id = 'n3'"), "2020-01-01T00:00:00Z");
  // The user_id in the file is replaced by the local user's, for the updated row as well as the
  // new one.
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE user_id <> ?", {kLocalUserId}), 0);
  EXPECT_EQ(count("SELECT count(*) FROM profiles WHERE id = 'p'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM note_versions"), 1);
  // Two notes and one version.
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Backup imported: 3 records"});
  EXPECT_EQ(events(), std::vector<std::string>{"data-imported"});
  EXPECT_EQ(dialogs.last.title, "Import Corvella backup");
  EXPECT_EQ(dialogs.last.defaultName, "");
  ASSERT_EQ(dialogs.last.filters.size(), 1u);
  EXPECT_EQ(dialogs.last.filters[0].name, "JSON backup");
}

// Rows go in by the few hundred as the file is read (note_versions comes
// first in it); the window hears the whole file's count rise and end before
// the reload.
TEST_F(JsonBackupTest, TheWindowHearsALongImportCountUpBeforeItReloads) {
  Json notes = Json::array();
  for (int i = 0; i < 600; ++i) notes.push_back({{"id", "n" + std::to_string(i)}, {"title", "t"}});
  const Json backup = {
      {"tables", {{"notes", notes}, {"note_versions", {{{"id", "v1"}, {"note_id", "n1"}}}}}}};
  ASSERT_EQ(importText(backup.dump()), "");
  EXPECT_EQ(progressTask(), "import-backup");
  // The first report is the single note_versions row; the 600 notes follow in batches of 250, 250
  // and 100. The total is 601 from the first report on, before the notes have been stored. The
  // final bar is the data-imported event, which must come after the finished report.
  EXPECT_EQ(progress(), "1/601 251/601 501/601 601/601 601/601!|");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 600);

  // Without this the import's reports would run into those of the export.
  dialogs.events.clear();
  ASSERT_EQ(exportTo(file("out.json")), "");
  EXPECT_EQ(progressTask(), "export-backup");
  // Export counts tables, not rows: 601 rows are stored, yet the total is 7.
  EXPECT_EQ(progress(), "1/7 2/7 3/7 4/7 5/7 6/7 7/7 7/7!");
}

TEST_F(JsonBackupTest, FilesWithoutRowsImportNothingAndStillReload) {
  // Absent, null and empty tables all count as a valid backup with nothing in it.
  for (const char* text : {"{}", R"({"tables": null})", R"({"tables": {"notes": []}})"}) {
    notifier.toasts.clear();
    dialogs.events.clear();
    EXPECT_EQ(importText(text), "") << text;
    EXPECT_EQ(toastBodies(), std::vector<std::string>{"Backup imported: 0 records"}) << text;
    EXPECT_EQ(events(), std::vector<std::string>{"data-imported"}) << text;
  }
}

TEST_F(JsonBackupTest, FilesOfAnotherShapeAreRefused) {
  // Even a table the app does not know must be an array, as the case of elsewhere shows. An empty
  // file is no backup either.
  for (const char* text :
       {R"({"tables": {"notes": "x"}})", R"({"tables": {"notes": [1]}})", R"({"tables": [[]]})",
        R"({"tables": {"elsewhere": {}}})", "[]", "not json", ""}) {
    EXPECT_EQ(importText(text), "import failed: not a valid backup file") << text;
  }
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
}

TEST_F(JsonBackupTest, AFailingTableStopsTheImportThere) {
  // dump() writes the keys sorted, so kanban_boards stands before notes in the file and tasks
  // comes last. Still only notes and folders are kept: the result follows the app's own table
  // order, not that of the file.
  const Json file = {
      {"tables",
       {{"notes", {{{"id", "n1"}, {"title", "N"}}}},
        {"folders", {{{"id", "f1"}, {"name", "F"}}}},
        {"tasks", {{{"id", "t1"}, {"text", "fine"}}, {{"id", "t2"}, {"text", nullptr}}}},
        {"kanban_boards", {{{"id", "b1"}, {"name", "B"}}}},
        {"kanban_columns", {{{"id", "c1"}, {"name", "C"}}}},
        {"reminders", {{{"id", "r1"}, {"date", "2026-03-10"}, {"time", "10:00"}}}},
        {"note_versions", {{{"id", "v1"}, {"note_id", "n1"}}}}}}};
  // t2 breaks the NOT NULL rule on text. A table goes in whole or not at all, so the good row t1
  // is not kept either.
  EXPECT_EQ(importText(file.dump()),
            "import failed on tasks: insert into tasks: NOT NULL constraint failed: tasks.text");
  struct Expect {
    const char* table;
    std::int64_t rows;
  };
  for (auto [table, rows] : {Expect{"notes", 1},
                             {"folders", 1},
                             {"tasks", 0},
                             {"kanban_boards", 0},
                             {"kanban_columns", 0},
                             {"reminders", 0},
                             {"note_versions", 0}})
    EXPECT_EQ(count(std::string("SELECT count(*) FROM ") + table), rows) << table;
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
}

// The import writes rows while it reads the file. It must still take every
// file the whole-file reader takes, with the same rows stored, and leave the
// database as it was for every file that reader refuses, however far in the
// fault lies.
TEST_F(JsonBackupTest, TheStreamedImportTakesAndRefusesWhatTheFileReaderDoes) {
  insert("notes", {{"id", "n0"}, {"title", "kept"}, {"content", "before"}});
  insert("folders", {{"id", "f0"}, {"name", "kept"}});
  // Compared again at the end: the import must leave the connection's cache size as it found it,
  // after failures too.
  const std::int64_t cache = count("PRAGMA cache_size");
  // 600 notes fill more than two batches, so a fault near the end is met when earlier rows have
  // already been written and must be undone.
  std::string valid = R"({"tables": {"folders": [{"id": "f1", "name": "F1"}], "notes": [)";
  for (int i = 1; i <= 600; ++i)
    valid += (i > 1 ? "," : "") + Json({{"id", "n" + std::to_string(i)}, {"title", "T"}}).dump();
  valid += "]}}";
  const std::string refused = "import failed: not a valid backup file";
  struct Case {
    const char* name;
    std::string text;
    std::string result;
    std::string titles;  // of n0, n1 and n2, and "|" and the folder count after it
  };
  // valid ends in ]}}. Cutting one character leaves room for another top-level member, two for
  // another table, three for another row. In the titles, "kept//|1" means that n0 is there, n1 and
  // n2 are not, and one folder exists; "kept/T/T|2" is a full import. For a repeated table or
  // tables member, rows of the first one must not remain, just as a reader that builds the whole
  // document would drop them.
  const Case cases[] = {
      {"truncated in a later batch", valid.substr(0, valid.size() - 200), refused, "kept//|1"},
      {"truncated after the last row", valid.substr(0, valid.size() - 1), refused, "kept//|1"},
      {"garbage after the file", valid + " x", refused, "kept//|1"},
      {"a later row that is no object", valid.substr(0, valid.size() - 3) + ", 5]}}", refused,
       "kept//|1"},
      {"a later table that is no array", valid.substr(0, valid.size() - 2) + R"(, "tasks": {}}})",
       refused, "kept//|1"},
      {"tables of the wrong type after them",
       valid.substr(0, valid.size() - 1) + R"(, "tables": "x"})", refused, "kept//|1"},
      {"an unknown table's rows that are no objects",
       valid.substr(0, valid.size() - 2) + R"(, "zz": [[1]]}})", refused, "kept//|1"},
      {"the whole file", valid, "", "kept/T/T|2"},
      {"an unknown table of objects", R"({"tables": {"zz": [{"id": "n1"}], "notes": [{"id": "n1", "title": "A"}]}})", "", "kept/A/|1"},
      {"duplicate ids: the last row wins",
       R"({"tables": {"notes": [{"id": "n1", "title": "A"}, {"id": "n1", "title": "B"}]}})", "",
       "kept/B/|1"},
      {"a table named twice: the last one counts",
       R"({"tables": {"notes": [{"id": "n1", "title": "A"}], "notes": [{"id": "n2", "title": "B"}]}})",
       "", "kept//B|1"},
      {"tables named twice: the last one counts",
       R"({"tables": {"notes": [{"id": "n1", "title": "A"}]}, "tables": {"folders": [{"id": "f1", "name": "G"}]}})",
       "", "kept//|2"},
      {"an escaped table name", R"({"tables": {"no\u0074es": [{"id": "n1", "title": "A"}]}})", "",
       "kept/A/|1"},
      {"a row value that cannot be stored",
       R"({"tables": {"folders": [{"id": "f1"}], "notes": [{"id": "n1", "title": ["A"]}]}})",
       "import failed on notes: insert into notes: cannot bind a JSON array as a value",
       "kept//|1"},
  };
  for (const Case& c : cases) {
    // Back to the two starting rows, so that no case sees what an earlier one stored.
    ASSERT_TRUE(db().exec("DELETE FROM notes WHERE id <> 'n0'; DELETE FROM folders WHERE id <> 'f0'"));
    // A file can be well formed and still fail to import: the array as a title passes the reader,
    // and its insert is what fails.
    EXPECT_EQ(parseBackupFile(c.text).ok(), c.result != refused) << c.name;
    EXPECT_EQ(importText(c.text), c.result) << c.name;
    // Turns the marker for an absent row into an empty string, which gives the bare slashes in the
    // expected titles.
    auto title = [&](const char* id) {
      const std::string t = text("SELECT title FROM notes WHERE id = ?", {std::string(id)});
      return t == "<no row>" ? std::string() : t;
    };
    EXPECT_EQ(title("n0") + "/" + title("n1") + "/" + title("n2") + "|" +
                  std::to_string(count("SELECT count(*) FROM folders")),
              c.titles)
        << c.name;
    // No case names n0, so its content must be the same after successful and refused imports
    // alike.
    EXPECT_EQ(text("SELECT content FROM notes WHERE id = 'n0'"), "before") << c.name;
  }
  EXPECT_EQ(count("PRAGMA cache_size"), cache);
}

// Imported rows are in the full-text indexes, and rows they overwrote are not.
TEST_F(JsonBackupTest, ImportedRowsAreSearchable) {
  // Both rows are overwritten, n2 as well despite its title: the loop numbers its notes n1 to
  // n300, so n1 becomes imported0 and n2 imported1.
  insert("notes", {{"id", "n1"}, {"title", "oldword"}});
  insert("notes", {{"id", "n2"}, {"title", "untouched"}});
  Json notes = Json::array(), tasks = Json::array();
  for (int i = 0; i < 300; ++i) {
    notes.push_back({{"id", "n" + std::to_string(i + 1)}, {"title", "imported" + std::to_string(i)}, {"content", "shared"}});
    tasks.push_back({{"id", "t" + std::to_string(i)}, {"text", "chore"}, {"description", "task" + std::to_string(i)}});
  }
  ASSERT_EQ(importText(Json({{"tables", {{"notes", notes}, {"tasks", tasks}}}}).dump()), "");
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'shared'"), 300);
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'imported299'"), 1);
  // Zero hits show that the old words left the index with the old rows; a stale entry would still
  // match here.
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'oldword OR untouched'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM tasks_fts WHERE tasks_fts MATCH 'chore'"), 300);
  EXPECT_EQ(count("SELECT count(*) FROM tasks_fts WHERE tasks_fts MATCH 'task17'"), 1);
  // The triggers are back: later writes are indexed as before.
  insert("notes", {{"id", "later"}, {"title", "afterwards"}});
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'afterwards'"), 1);
  // hashsize is a setting of FTS5 kept in its config table. It must stand at 1 << 20 = 1048576
  // once the import is done.
  EXPECT_EQ(count("SELECT v FROM notes_fts_config WHERE k = 'hashsize'"), 1 << 20);
}

TEST_F(JsonBackupTest, UnreadableAndUnwritablePathsFail) {
  EXPECT_EQ(importFrom(file("missing.json")),
            "import failed: open " + file("missing.json").string() + ": No such file or directory");
  // rfind with position 0 looks at the start only, so this is a prefix test; the rest of the
  // message is left open.
  EXPECT_EQ(exportTo(file("no-such-folder") / "out.json").rfind("export failed: open ", 0), 0u);
  EXPECT_TRUE(notifier.toasts.empty());
}

TEST_F(JsonBackupTest, WithoutAWindowOrAChoiceNothingHappens) {
  using Operation = std::string (*)(App&);
  const Operation operations[] = {ExportBackupDialog, ImportBackupDialog};
  for (Operation op : operations) {
    // An empty answer is a cancelled dialog, which is no error. Without a window the same call
    // reports "not ready".
    dialogs.dialogAnswer = "";
    EXPECT_EQ(op(app), "");
    app.setCtx(nullptr);
    EXPECT_EQ(op(app), "not ready");
    // Put back for the next operation, which must get as far as its dialog first.
    app.setCtx(&dialogs);
  }
  // One dialog for each operation: the calls made without a window opened none.
  EXPECT_EQ(dialogs.takeCalls(), (std::vector<std::string>{"saveFileDialog", "openFileDialog"}));
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace corvella

namespace corvella {
namespace {

// Kept apart from the tests above, with an import helper of its own that works the same way.
class BackupTagsTest : public testing::ExchangeTest {
 protected:
  std::string importText(const std::string& text) {
    write(file("in.json"), text);
    dialogs.dialogAnswer = file("in.json");
    return ImportBackupDialog(app);
  }
};

// A backup made before notes had tags has no such member in its note rows.
TEST_F(BackupTagsTest, ABackupWithoutTagsImportsNewNotesWithNoneAndLeavesOthersTheirs) {
  insert("notes", {{"id", "tagged"}, {"title", "Here already"}, {"tags", R"(["Keep"])"}});
  ASSERT_EQ(importText(R"({"app": 5, "tables": {"notes": [
      {"id": "old", "title": "From an old backup", "content": "x", "created_at": "2020-01-01T00:00:00Z"},
      {"id": "tagged", "title": "Renamed", "created_at": "2020-01-01T00:00:00Z"}]}})"),
            "");
  // A new note without the member gets an empty list, not null.
  EXPECT_EQ(text("SELECT tags FROM notes WHERE id = 'old'"), "[]");
  // For a note that exists, an absent member means no change: the title is replaced and the tags
  // stay.
  EXPECT_EQ(text("SELECT title || ' ' || tags FROM notes WHERE id = 'tagged'"),
            R"(Renamed ["Keep"])");
}

TEST_F(BackupTagsTest, TagsGoOutAndComeBackAndOddValuesAreRepairedNotRefused) {
  insert("notes", {{"id", "n1"}, {"title", "Trip"}, {"tags", R"(["Travel", "Reading list"])"}});
  auto file = exportBackup(db(), clock);
  ASSERT_TRUE(file.ok()) << file.error().message;
  // Emptied first, so that the tags found afterwards can only come from the file.
  ASSERT_TRUE(db().run("DELETE FROM notes").ok());
  ASSERT_EQ(importText(*file), "");
  // The space after the comma is gone: tags are stored in one compact form, whatever the spacing
  // they came with.
  EXPECT_EQ(text("SELECT tags FROM notes WHERE id = 'n1'"), R"(["Travel","Reading list"])");
  // The query is limited to the tags column and looks for the phrase in lower case, so it shows
  // that imported tags are indexed and found regardless of case.
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'tags : \"reading list\"'"),
            1);

  struct Case {
    const char* id;
    Json tags;
    const char* stored;
  };
  // In the first case " work" is trimmed and then dropped as a repeat of Work in other case, the
  // empty tag and the one with a comma go, and " Home " is trimmed. A real JSON array is taken as
  // well as its text form, and loses its number. Anything that is not a list becomes an empty one.
  const Case cases[] = {
      {"rules", R"(["Work", " work", "", "x,y", " Home "])", R"(["Work","Home"])"},
      {"array", Json::array({"a", 7, "b"}), R"(["a","b"])"},
      {"null", nullptr, "[]"},
      {"number", 5, "[]"},
      {"not json", "[oops", "[]"},
  };
  Json notes = Json::array();
  for (const Case& c : cases) notes.push_back({{"id", c.id}, {"title", c.id}, {"tags", c.tags}});
  // All five rows go in with one import, so a single refused value would fail the whole test.
  ASSERT_EQ(importText(Json({{"tables", {{"notes", notes}}}}).dump()), "");
  for (const Case& c : cases)
    EXPECT_EQ(text("SELECT tags FROM notes WHERE id = ?", {std::string(c.id)}), c.stored) << c.id;
}

}  // namespace
}  // namespace corvella
