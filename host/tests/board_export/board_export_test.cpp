/*
 * Checks that a board can be written to a JSON file and read back as a new, separate board. The
 * helpers put a path in dialogs.dialogAnswer and then call the dialog functions, so files travel
 * the same route as a user's. Exports are compared as text and as parsed JSON, imports by querying
 * the rows they left, and both by their toasts and events. Import tests build on the rule that ids
 * in a file serve only to connect its own rows: each stored row gets a fresh id, and links that
 * can't be connected are dropped.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "backup/exchange_fixture.h"
#include "board_export/board_dialogs.h"
#include "board_export/board_file.h"
#include "support/scoped_env.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::ExchangeTest;

class BoardExportTest : public ExchangeTest {
 protected:
  // Board b1 with two columns, five tasks (t3 deleted, t2 archived) and two
  // linked notes (n2 in the trash); board b2 beside it.
  void fillBoards() {
    // The folder exists so that an imported copy of n1 can be seen to lose it while the original
    // keeps it.
    insert("folders", {{"id", "f1"}, {"name", "Folder"}});
    insert("kanban_boards", {{"id", "b1"}, {"name", "Launch"}, {"icon", "rocket"}});
    insert("kanban_boards", {{"id", "b2"}, {"name", "Other"}});
    insert("kanban_columns",
           Json::array({{{"id", "c1"},
                         {"name", "To do"},
                         {"board_id", "b1"},
                         {"emoji", "\xF0\x9F\x93\x8C"},
                         {"is_default", true},
                         {"wip_limit", 3},
                         {"position", 0}},
                        {{"id", "c2"}, {"name", "Done"}, {"board_id", "b1"}, {"position", 1}},
                        {{"id", "c9"}, {"name", "Elsewhere"}, {"board_id", "b2"}}}));
    insert("notes", Json::array({{{"id", "n1"},
                                  {"title", "Brief <1>"},
                                  {"content", "<p>linked</p>"},
                                  {"folder_id", "f1"}},
                                 {{"id", "n2"}, {"title", "Gone"}, {"is_deleted", 1}}}));
    // Each task stands for one case: t1 has a live note, t2 is archived and links to a note in the
    // trash, t3 is deleted, t4 is completed, t5 links to a note that doesn't exist, and t9 belongs
    // to the other board.
    insert(
        "tasks",
        Json::array(
            {{{"id", "t1"},
              {"text", "Write"},
              {"column_id", "c1"},
              {"linked_note_id", "n1"},
              {"checklist", R"([{"text":"a","done":false}])"},
              {"labels", R"(["red"])"}},
             {{"id", "t2"},
              {"text", "Old"},
              {"column_id", "c1"},
              {"is_archived", true},
              {"linked_note_id", "n2"}},
             {{"id", "t3"},
              {"text", "Deleted"},
              {"column_id", "c2"},
              {"is_deleted", true},
              {"linked_note_id", "n1"}},
             {{"id", "t4"}, {"text", "Ship"}, {"column_id", "c2"}, {"completed", true}},
             {{"id", "t5"}, {"text", "Orphan link"}, {"column_id", "c2"}, {"linked_note_id", "nx"}},
             {{"id", "t9"}, {"text", "Not here"}, {"column_id", "c9"}}}));
  }

  std::string exportTo(const std::string& boardId, const fs::path& path) {
    dialogs.dialogAnswer = path;
    return ExportBoardDialog(app, boardId);
  }
  std::string importFrom(const fs::path& path) {
    dialogs.dialogAnswer = path;
    return ImportBoardDialog(app);
  }
  // The same file is overwritten on each call, so a test can run through many texts in a loop.
  std::string importText(const std::string& text) {
    write(file("in.json"), text);
    return importFrom(file("in.json"));
  }

  static std::vector<std::string> ids(const Json& rows) {
    std::vector<std::string> out;
    // A row without an id makes at() throw, which ends the test as failed instead of leaving a gap
    // in the list.
    for (const Json& row : rows) out.push_back(row.at("id"));
    return out;
  }
  // Reads only the first column, so queries join several values into one text. In SQL a NULL turns
  // the whole joined text into NULL, hence the ifnull around columns that may be empty; a row
  // where one was forgotten shows up as "<null>".
  std::vector<std::string> column(const std::string& sql, const SqlArgs& args = {}) {
    std::vector<std::string> out;
    auto rows = db().query(sql, args);
    while (rows && *rows->step())
      out.push_back(rows->columnIsNull(0) ? "<null>" : std::string(rows->columnText(0)));
    return out;
  }
};

TEST_F(BoardExportTest, ExportTakesLiveTasksOfTheBoardAndTheirLiveNotes) {
  fillBoards();
  ASSERT_EQ(exportTo("b1", file("board.json")), "");
  const std::string text = read(file("board.json"));
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find_first_of("<>&"), std::string::npos);
  // The plain Json type sorts its keys by name, so only ordered_json can show the order in which
  // the members stand in the file.
  const auto ordered = nlohmann::ordered_json::parse(text);
  std::vector<std::string> members;
  for (auto& [key, _] : ordered.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"app", "version", "created_at", "board", "columns",
                                               "tasks", "notes"}));
  const Json doc = Json::parse(text);
  EXPECT_EQ(doc["app"], "Corvella Desktop");
  EXPECT_EQ(doc["version"], "1.0.0");
  EXPECT_EQ(doc["created_at"], "2026-03-10T12:00:00Z");
  EXPECT_EQ(doc["board"]["icon"], "rocket");
  EXPECT_EQ(ids(doc["columns"]), (std::vector<std::string>{"c1", "c2"}));
  // Archived tasks are part of the export; t3 is missing because it is deleted and t9 because its
  // column is on b2.
  EXPECT_EQ(ids(doc["tasks"]), (std::vector<std::string>{"t1", "t2", "t4", "t5"}));
  // n1 comes in through t1. n2 is linked by t2 but lies in the trash, and the nx of t5 has no row,
  // so neither appears, while their tasks do.
  EXPECT_EQ(ids(doc["notes"]), std::vector<std::string>{"n1"});
  // A JSON true doesn't equal the number 1 here, so this also proves that the flag is written as a
  // boolean.
  EXPECT_EQ(doc["columns"][0]["is_default"], true);
  EXPECT_EQ(doc["notes"][0]["title"], "Brief <1>");

  struct stat info;
  ASSERT_EQ(::stat(file("board.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Board exported: board.json"});
  EXPECT_EQ(dialogs.last.title, "Export board");
  EXPECT_EQ(dialogs.last.defaultName, "corvella-board-Launch-2026-03-10.json");
  // ASSERT, because the next lines read the first filter and would go out of range on an empty
  // list.
  ASSERT_EQ(dialogs.last.filters.size(), 1u);
  EXPECT_EQ(dialogs.last.filters[0].name, "JSON board export");
  EXPECT_EQ(dialogs.last.filters[0].patterns, std::vector<std::string>{"*.json"});
}

TEST_F(BoardExportTest, ABoardWithoutColumnsExportsEmptyLists) {
  insert("kanban_boards",
         {{"id", "b1"}, {"name", "Empty & new"}, {"created_at", "2026-01-02T03:04:05Z"}});
  ASSERT_EQ(exportTo("b1", file("empty.json")), "");
  // The whole text is compared, which pins what parsing would hide: the indent of two spaces, the
  // board's keys in alphabetical order, NULL columns written as null, empty lists as [] and no
  // newline at the end. The outer created_at is the time of the export, the one inside the board
  // comes from its row.
  EXPECT_EQ(read(file("empty.json")),
            "{\n"
            "  \"app\": \"Corvella Desktop\",\n"
            "  \"version\": \"1.0.0\",\n"
            "  \"created_at\": \"2026-03-10T12:00:00Z\",\n"
            "  \"board\": {\n"
            "    \"created_at\": \"2026-01-02T03:04:05Z\",\n"
            "    \"icon\": null,\n"
            "    \"id\": \"b1\",\n"
            "    \"name\": \"Empty \\u0026 new\",\n"
            "    \"updated_at\": null,\n"
            "    \"user_id\": \"" + std::string(kLocalUserId) + "\"\n"
            "  },\n"
            "  \"columns\": [],\n"
            "  \"tasks\": [],\n"
            "  \"notes\": []\n"
            "}");
}

// The time zone as UTC for one test; the zone before it comes back, also when
// an assertion ends the test early.
class UtcZone {
 public:
  // Members are initialised before the constructor's body runs, so TZ is already UTC when tzset
  // reads it.
  UtcZone() { ::tzset(); }
  // The order matters: the old TZ has to be back before tzset reads it. Left to the normal
  // destruction of members, tz_ would end only after this body, and the process would keep using
  // UTC.
  ~UtcZone() {
    tz_.reset();
    ::tzset();
  }

 private:
  // An optional, so that the destructor can end the override early with reset.
  std::optional<testing::ScopedEnv> tz_{std::in_place, "TZ", std::string("UTC")};
};

TEST(BoardFileName, ForbiddenCharactersBecomeHyphens) {
  const TimePoint noon = testing::fixedNow();
  // The date in the name depends on the local time zone, so this object has to live until the last
  // case has run.
  UtcZone utc;
  struct Case {
    const char* name;
    const char* file;
  };
  // Each forbidden character gives its own hyphen; runs aren't merged and spaces at the ends
  // aren't trimmed. In the third case the question mark, star, backslash and tab give four
  // hyphens, and the one before the date makes five. An empty name leaves the two separators side
  // by side.
  for (auto [name, file] : {Case{"Q1/Q2: plan", "corvella-board-Q1-Q2- plan-2026-03-10.json"},
                            {" Spaced ", "corvella-board- Spaced -2026-03-10.json"},
                            {"a<b>\"c\"|d?*\\\t", "corvella-board-a-b--c--d-----2026-03-10.json"},
                            {"", "corvella-board--2026-03-10.json"}})
    EXPECT_EQ(suggestedBoardFileName(name, noon), file) << name;
}

// The same file is imported twice beside its source, so any id taken over from the file would
// collide with a row that already exists.
TEST_F(BoardExportTest, ImportMakesAnIndependentCopyWithFreshIds) {
  fillBoards();
  ASSERT_EQ(exportTo("b1", file("board.json")), "");
  ASSERT_EQ(importFrom(file("board.json")), "");
  ASSERT_EQ(importFrom(file("board.json")), "");

  // ASSERT, since boards[0] and boards[1] are read below and rely on exactly two imports having
  // been announced.
  ASSERT_EQ(events(), (std::vector<std::string>{"board-imported", "board-imported"}));
  // The window hears each import start and end, with the tasks it stored.
  EXPECT_EQ(progressTask(), "import-board");
  // The total of 4 is the file's tasks: t1, t2, t4 and t5.
  EXPECT_EQ(progress(), "0/4 4/4!|0/4 4/4!|");
  std::vector<std::string> boards;
  // The event's payload is the id of the new board, the only handle by which the copies can be
  // told from the source and from each other.
  for (const auto& e : dialogs.events)
    if (e.name == "board-imported") boards.push_back(e.payload.get<std::string>());
  EXPECT_NE(boards[0], boards[1]);
  EXPECT_EQ(toastBodies(),
            (std::vector<std::string>{"Board exported: board.json",
                                      "Board \"Launch\" imported: 2 columns, 4 tasks, 1 notes",
                                      "Board \"Launch\" imported: 2 columns, 4 tasks, 1 notes"}));
  EXPECT_EQ(dialogs.last.title, "Import board");
  EXPECT_EQ(dialogs.last.filters.at(0).name, "JSON board export");

  // Both copies must be complete on their own. In the joined task rows the two digits are
  // completed and is_archived, so "01" is the archived "Old" and "10" the completed "Ship".
  for (const std::string& board : boards) {
    // The icon isn't taken over: b1 was exported with "rocket", yet the copy has none. Its
    // created_at is the time of the test clock.
    EXPECT_EQ(text("SELECT name || '|' || ifnull(icon, '-') || '|' || created_at FROM "
                   "kanban_boards WHERE id = ?",
                   {board}),
              "Launch|-|2026-03-10T12:00:00Z");
    EXPECT_EQ(
        column("SELECT name || '|' || ifnull(emoji, '-') || '|' || is_default || '|' || "
               "ifnull(wip_limit, '-') FROM kanban_columns WHERE board_id = ? ORDER BY position",
               {board}),
        (std::vector<std::string>{"To do|\xF0\x9F\x93\x8C|1|3", "Done|-|0|-"}));
    // Every task sits in a column of the new board; links point at the new note or nowhere.
    EXPECT_EQ(
        column("SELECT t.text || '|' || ifnull(n.title, '-') || '|' || ifnull(n.folder_id, '-') "
               "|| '|' || t.completed || t.is_archived || '|' || ifnull(t.checklist, '-') "
               "FROM tasks t JOIN kanban_columns c ON c.id = t.column_id "
               "LEFT JOIN notes n ON n.id = t.linked_note_id "
               "WHERE c.board_id = ? ORDER BY t.text",
               {board}),
        (std::vector<std::string>{"Old|-|-|01|-", "Orphan link|-|-|00|-", "Ship|-|-|10|-",
                                  "Write|Brief <1>|-|00|[{\"text\":\"a\",\"done\":false}]"}));
  }
  // t5 is excepted because the source board had that dead link from the start. The copies of t5
  // have other ids, so they are checked and must have lost the link.
  EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE linked_note_id IS NOT NULL AND linked_note_id "
                  "NOT IN (SELECT id FROM notes) AND id NOT IN ('t5')"),
            0);
  // The source is untouched, and no copied row kept an old id.
  EXPECT_EQ(count("SELECT count(*) FROM kanban_columns WHERE board_id = 'b1'"), 2);
  // All five source tasks, including the deleted t3, still sit in their old columns; a copied task
  // that had kept its column id would raise the number.
  EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE column_id IN ('c1', 'c2')"), 5);
  // The two original notes and one copy of n1 for each import.
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 4);
  // Six tasks were there before, and each of the two imports added four.
  EXPECT_EQ(count("SELECT count(*) FROM tasks"), 6 + 8);
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE id = 'n1' AND folder_id = 'f1'"), 1);
}

TEST_F(BoardExportTest, ImportRewiresWhatItCanAndSkipsWhatItCannot) {
  // One file with every kind of broken reference. The blank board name is replaced by "Imported
  // board" and the icon dropped. c1 loses its foreign board and user ids; the column without an id
  // is stored too, though no task can refer to it; c3 is refused because its name is null.
  const Json file = {
      {"board", {{"id", "old"}, {"name", " \t "}, {"icon", "kept?"}}},
      {"columns",
       {{{"id", "c1"}, {"name", "Only"}, {"board_id", "elsewhere"}, {"user_id", "other"}},
        {{"name", "No id"}},
        {{"id", "c3"}, {"name", nullptr}}}},  // refused by the database
      {"notes",
       {{{"id", "n1"}, {"title", "Note"}, {"folder_id", "f-elsewhere"}},
        {{"id", "n2"}, {"title", nullptr}}}},  // refused by the database
      {"tasks",
       {{{"id", "t1"}, {"text", "kept"}, {"column_id", "c1"}, {"linked_note_id", "n1"}},
        {{"id", "t2"}, {"text", "lost link"}, {"column_id", "c1"}, {"linked_note_id", "nx"}},
        {{"id", "t3"}, {"text", "no column"}, {"column_id", "cx"}},
        {{"id", "t4"}, {"text", "numeric column"}, {"column_id", 1}},
        {{"id", "t5"}, {"text", "empty link"}, {"column_id", "c1"}, {"linked_note_id", ""}},
        {{"id", "t6"}, {"text", "refused column"}, {"column_id", "c3"}},
        {{"id", "t7"}, {"text", "refused note"}, {"column_id", "c1"}, {"linked_note_id", "n2"}}}}};
  ASSERT_EQ(importText(file.dump()), "");
  // The four tasks are t1, t2, t5 and t7. t3 and t4 name no column of the file, and t6 names one
  // that was refused, so they have nowhere to go. A bad note link, in contrast, costs a task only
  // its link.
  EXPECT_EQ(toastBodies(), std::vector<std::string>{
                               "Board \"Imported board\" imported: 2 columns, 4 tasks, 1 notes"});
  const std::string board = dialogs.events.back().payload;
  EXPECT_EQ(text("SELECT ifnull(icon, '-') FROM kanban_boards WHERE id = ?", {board}), "-");
  // The file's "elsewhere" and "other" are gone: both stored columns belong to the new board and
  // the local user.
  EXPECT_EQ(count("SELECT count(*) FROM kanban_columns WHERE board_id = ? AND user_id = ?",
                  {board, kLocalUserId}),
            2);
  // The note is stored under a new id and outside all folders, as the folder in the file means
  // nothing here.
  EXPECT_EQ(
      count("SELECT count(*) FROM notes WHERE folder_id IS NULL AND title = 'Note' AND id <> 'n1'"),
      1);
  // The nested ifnull shows the note's title, else the raw link, else "<null>". That tells an
  // empty link, which stays an empty text, from one that was dropped and is NULL.
  EXPECT_EQ(column("SELECT t.text || '|' || ifnull(n.title, ifnull(t.linked_note_id, '<null>')) "
                   "FROM tasks t "
                   "LEFT JOIN notes n ON n.id = t.linked_note_id ORDER BY t.text"),
            (std::vector<std::string>{"empty link|", "kept|Note", "lost link|<null>",
                                      "refused note|<null>"}));
}

// A linked note's tags come with it; tags that break the names' rules would
// otherwise have left the note out and the card without its link.
TEST_F(BoardExportTest, ALinkedNotesTagsAreImportedAndRepairedWhenTheyBreakTheRules) {
  // Tags are a text that itself holds a JSON list. In n2 "web" repeats "Web" when case is ignored,
  // and "a,b" contains a comma, so only "Web" remains. A null becomes an empty list.
  const Json file = {
      {"board", {{"id", "old"}, {"name", "Tags"}}},
      {"columns", {{{"id", "c1"}, {"name", "Only"}}}},
      {"notes",
       {{{"id", "n1"}, {"title", "Kept"}, {"tags", R"(["Launch", "web"])"}},
        {{"id", "n2"}, {"title", "Repaired"}, {"tags", R"(["Web", "web", "a,b"])"}},
        {{"id", "n3"}, {"title", "Null"}, {"tags", nullptr}}}},
      {"tasks",
       {{{"id", "t1"}, {"text", "one"}, {"column_id", "c1"}, {"linked_note_id", "n1"}},
        {{"id", "t2"}, {"text", "two"}, {"column_id", "c1"}, {"linked_note_id", "n2"}},
        {{"id", "t3"}, {"text", "three"}, {"column_id", "c1"}, {"linked_note_id", "n3"}}}}};
  ASSERT_EQ(importText(file.dump()), "");
  // The plain JOIN would lose a task whose note was left out, so three rows prove that all three
  // notes and links arrived. n1's list also comes back without the space after its comma.
  EXPECT_EQ(column("SELECT t.text || '|' || n.title || '|' || n.tags FROM tasks t "
                   "JOIN notes n ON n.id = t.linked_note_id ORDER BY t.text"),
            (std::vector<std::string>{"one|Kept|[\"Launch\",\"web\"]", "three|Null|[]",
                                      "two|Repaired|[\"Web\"]"}));
}

// Links that are not text used to be stored as they were, so an imported task
// could point at a local note whose id happened to match.
TEST_F(BoardExportTest, LinksThatAreNotTextNeverReachLocalNotes) {
  // These ids are what the links below would turn into in a text column: 5 kept as a floating
  // number reads "5.0", and true kept as 1 reads "1".
  insert("notes", Json::array({{{"id", "5.0"}, {"title", "Local five"}},
                               {{"id", "1"}, {"title", "Local one"}}}));
  // Neither the board nor the tasks have an id here, and they are imported all the same; only rows
  // that others refer to need one.
  const Json file = {
      {"board", {{"name", "Links"}}},
      {"columns", {{{"id", "c1"}, {"name", "Only"}}}},
      {"notes", {{{"id", "n1"}, {"title", "Imported"}}}},
      {"tasks",
       {{{"text", "number"}, {"column_id", "c1"}, {"linked_note_id", 5}},
        {{"text", "boolean"}, {"column_id", "c1"}, {"linked_note_id", true}},
        {{"text", "object"}, {"column_id", "c1"}, {"linked_note_id", {{"id", "n1"}}}},
        {{"text", "text"}, {"column_id", "c1"}, {"linked_note_id", "n1"}}}}};
  ASSERT_EQ(importText(file.dump()), "");
  EXPECT_EQ(toastBodies(),
            std::vector<std::string>{"Board \"Links\" imported: 1 columns, 4 tasks, 1 notes"});
  // A link stored as it was would show here as the title of a local note or as its raw value. All
  // three must be NULL, while the text link finds the imported note.
  EXPECT_EQ(column("SELECT t.text || '|' || ifnull(n.title, ifnull(t.linked_note_id, '<null>')) "
                   "FROM tasks t LEFT JOIN notes n ON n.id = t.linked_note_id ORDER BY t.text"),
            (std::vector<std::string>{"boolean|<null>", "number|<null>", "object|<null>",
                                      "text|Imported"}));
}

TEST_F(BoardExportTest, FilesOfAnotherShapeAreRefused) {
  // The first three lack a usable board object. The next two have one, but a list that is no array
  // or a task that is no object. The last two aren't a JSON object at all.
  for (const char* text :
       {R"({"board": null})", R"({"columns": []})", R"({"board": "x"})",
        R"({"board": {}, "columns": "x"})", R"({"board": {}, "tasks": [1]})", "[]", "not json"}) {
    EXPECT_EQ(importText(text), "import failed: not a valid board export") << text;
  }
  // A file that can't be opened gets a message of its own, with the path and the system's reason,
  // so it can't be mistaken for a bad format.
  EXPECT_EQ(importFrom(file("missing.json")),
            "import failed: open " + file("missing.json").string() + ": No such file or directory");
  // Some of the texts hold a valid board beside a broken list, so this also shows that no board is
  // stored before the rest has been checked.
  EXPECT_EQ(count("SELECT count(*) FROM kanban_boards"), 0);
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
}

TEST_F(BoardExportTest, AFileNestedTooDeepIsRefusedAsAnyOtherShape) {
  // 100,000 levels in a column: copying such a row level by level overflows the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Apart from its depth the file is well formed: the brackets balance and the ending closes the
  // column, the list and the document. Only the nesting can be the reason for the refusal.
  EXPECT_EQ(importText(R"({"board":{"name":"b"},"columns":[{"id":"c","title":)" + deep + "}]}"),
            "import failed: not a valid board export");
  EXPECT_EQ(count("SELECT count(*) FROM kanban_boards"), 0);
}

TEST_F(BoardExportTest, ResultTextsBeforeAnythingHappens) {
  fillBoards();
  struct Case {
    const char* what;
    bool window;
    std::string boardId;
    std::string answer;  // the dialog's path
    std::string result;
    std::vector<std::string> calls;
  };
  // The cases follow the order of the checks: the window first, then an empty board id, then
  // whether the board exists, and only then the dialog. The early ones still carry "x.json" as the
  // answer, so a dialog opened too soon would show in the calls. A cancelled dialog returns an
  // empty text.
  const Case cases[] = {
      {"export without a window", false, "b1", "x.json", "not ready", {}},
      {"import without a window", false, "", "x.json", "not ready", {}},
      {"export without a board", true, "", "x.json", "no board selected", {}},
      {"export of an unknown board", true, "nope", "x.json", "export failed: board not found", {}},
      {"export cancelled", true, "b1", "", "", {"saveFileDialog"}},
      {"import cancelled", true, "", "", "", {"openFileDialog"}},
  };
  for (const Case& c : cases) {
    app.setCtx(c.window ? &dialogs : nullptr);
    dialogs.dialogAnswer = c.answer;
    // The label also decides which function runs, so the label of an import case has to start with
    // "import".
    const bool isImport = std::string(c.what).starts_with("import");
    EXPECT_EQ(isImport ? ImportBoardDialog(app) : ExportBoardDialog(app, c.boardId), c.result)
        << c.what;
    // Taking the calls also clears them, so each case sees only its own dialog.
    EXPECT_EQ(dialogs.takeCalls(), c.calls) << c.what;
  }
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
  // Just the two boards from fillBoards, so neither the cancelled import nor the refused one
  // stored anything.
  EXPECT_EQ(count("SELECT count(*) FROM kanban_boards"), 2);
}

}  // namespace
}  // namespace corvella
