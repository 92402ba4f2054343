#include "backup/json_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "backup/backup_file.h"
#include "exchange_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::ExchangeTest;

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
  std::string importText(const std::string& text) {
    write(file("in.json"), text);
    return importFrom(file("in.json"));
  }

  // One row in each backup table.
  void fillEveryTable() {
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
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Backup saved: out.json"});
  EXPECT_EQ(dialogs.last.title, "Export Corvella backup");
  EXPECT_EQ(dialogs.last.defaultName, "corvella-backup-2026-03-10.json");
  ASSERT_EQ(dialogs.last.filters.size(), 1u);
  EXPECT_EQ(dialogs.last.filters[0].name, "JSON backup");
  EXPECT_EQ(dialogs.last.filters[0].patterns, std::vector<std::string>{"*.json"});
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
                       "        \"user_id\": \"00000000-0000-4000-8000-000000000001\",\n"
                       "        \"wip_limit\": 3\n"
                       "      }\n"
                       "    ],\n"),
            std::string::npos)
      << *file;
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
  EXPECT_EQ(read(file("second.json")), first);
  EXPECT_EQ(toastBodies(),
            (std::vector<std::string>{"Backup saved: first.json", "Backup imported: 7 records",
                                      "Backup saved: second.json"}));
  EXPECT_EQ(events(), std::vector<std::string>{"data-imported"});
  EXPECT_EQ(dialogs.last.title, "Export Corvella backup");
}

TEST_F(JsonBackupTest, ImportMergesByIdUnderTheLocalUser) {
  insert("notes", {{"id", "n1"}, {"title", "old"}, {"content", "kept?"}, {"pinned", true}});
  insert("notes", {{"id", "n2"}, {"title", "untouched"}});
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
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE user_id <> ?", {kLocalUserId}), 0);
  EXPECT_EQ(count("SELECT count(*) FROM profiles WHERE id = 'p'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM note_versions"), 1);
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Backup imported: 3 records"});
  EXPECT_EQ(events(), std::vector<std::string>{"data-imported"});
  EXPECT_EQ(dialogs.last.title, "Import Corvella backup");
  EXPECT_EQ(dialogs.last.defaultName, "");
  ASSERT_EQ(dialogs.last.filters.size(), 1u);
  EXPECT_EQ(dialogs.last.filters[0].name, "JSON backup");
}

// Rows go in by the few hundred, each table still in one transaction; the
// window hears the whole file's count rise and end before the reload.
TEST_F(JsonBackupTest, TheWindowHearsALongImportCountUpBeforeItReloads) {
  Json notes = Json::array();
  for (int i = 0; i < 600; ++i) notes.push_back({{"id", "n" + std::to_string(i)}, {"title", "t"}});
  const Json backup = {
      {"tables", {{"notes", notes}, {"note_versions", {{{"id", "v1"}, {"note_id", "n1"}}}}}}};
  ASSERT_EQ(importText(backup.dump()), "");
  EXPECT_EQ(progressTask(), "import-backup");
  EXPECT_EQ(progress(), "250/601 500/601 600/601 601/601 601/601!|");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 600);

  dialogs.events.clear();
  ASSERT_EQ(exportTo(file("out.json")), "");
  EXPECT_EQ(progressTask(), "export-backup");
  EXPECT_EQ(progress(), "1/7 2/7 3/7 4/7 5/7 6/7 7/7 7/7!");
}

TEST_F(JsonBackupTest, FilesWithoutRowsImportNothingAndStillReload) {
  for (const char* text : {"{}", R"({"tables": null})", R"({"tables": {"notes": []}})"}) {
    notifier.toasts.clear();
    dialogs.events.clear();
    EXPECT_EQ(importText(text), "") << text;
    EXPECT_EQ(toastBodies(), std::vector<std::string>{"Backup imported: 0 records"}) << text;
    EXPECT_EQ(events(), std::vector<std::string>{"data-imported"}) << text;
  }
}

TEST_F(JsonBackupTest, FilesOfAnotherShapeAreRefused) {
  for (const char* text :
       {R"({"tables": {"notes": "x"}})", R"({"tables": {"notes": [1]}})", R"({"tables": [[]]})",
        R"({"tables": {"elsewhere": {}}})", "[]", "not json", ""}) {
    EXPECT_EQ(importText(text), "import failed: not a valid backup file") << text;
  }
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
}

TEST_F(JsonBackupTest, AFailingTableStopsTheImportThere) {
  const Json file = {
      {"tables",
       {{"notes", {{{"id", "n1"}, {"title", "N"}}}},
        {"folders", {{{"id", "f1"}, {"name", "F"}}}},
        {"tasks", {{{"id", "t1"}, {"text", "fine"}}, {{"id", "t2"}, {"text", nullptr}}}},
        {"kanban_boards", {{{"id", "b1"}, {"name", "B"}}}},
        {"kanban_columns", {{{"id", "c1"}, {"name", "C"}}}},
        {"reminders", {{{"id", "r1"}, {"date", "2026-03-10"}, {"time", "10:00"}}}},
        {"note_versions", {{{"id", "v1"}, {"note_id", "n1"}}}}}}};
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

TEST_F(JsonBackupTest, UnreadableAndUnwritablePathsFail) {
  EXPECT_EQ(importFrom(file("missing.json")),
            "import failed: open " + file("missing.json").string() + ": No such file or directory");
  EXPECT_EQ(exportTo(file("no-such-folder") / "out.json").rfind("export failed: open ", 0), 0u);
  EXPECT_TRUE(notifier.toasts.empty());
}

TEST_F(JsonBackupTest, WithoutAWindowOrAChoiceNothingHappens) {
  using Operation = std::string (*)(App&);
  const Operation operations[] = {ExportBackupDialog, ImportBackupDialog};
  for (Operation op : operations) {
    dialogs.dialogAnswer = "";
    EXPECT_EQ(op(app), "");
    app.setCtx(nullptr);
    EXPECT_EQ(op(app), "not ready");
    app.setCtx(&dialogs);
  }
  EXPECT_EQ(dialogs.takeCalls(), (std::vector<std::string>{"saveFileDialog", "openFileDialog"}));
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace corvella
