/*
 * Exercises the exchange of notes with a folder of Markdown files, in both directions, against a
 * real folder and the test database. A test first fills the folder or the notes table, then puts
 * the folder in dialogs.dialogAnswer, because the dialog functions ask for it during the call.
 * Afterwards it compares what reached the other side, files or rows, with the toasts and events
 * the user would get. Tests that need only the number of stored notes call importMarkdown directly
 * and pass the folder themselves.
 */
#include "backup/markdown.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "backup/markdown_sources.h"
#include "exchange_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::ExchangeTest;

class MarkdownTest : public ExchangeTest {
 protected:
  fs::path folder() {
    fs::path dir = config.root() / "md";
    // EXPECT rather than ASSERT, since ASSERT macros return without a value and so don't compile
    // in a function that returns one.
    EXPECT_TRUE(makeDirs(dir).ok());
    return dir;
  }

  std::vector<std::string> files(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename());
    // A directory is read in no fixed order, so the names are sorted to be comparable. The sort
    // goes by byte: "Plan (2).md" comes before "Plan.md" because a space is lower than a dot, and
    // capitals come before small letters.
    std::sort(out.begin(), out.end());
    return out;
  }

  // Title and content of every note in the order they were stored.
  std::vector<std::pair<std::string, std::string>> notes() {
    std::vector<std::pair<std::string, std::string>> out;
    auto rows = db().query("SELECT title, content FROM notes ORDER BY rowid");
    while (rows && *rows->step())
      out.emplace_back(std::string(rows->columnText(0)), std::string(rows->columnText(1)));
    return out;
  }
};

// Deleted and protected notes are exported like the others, so all four rows give a file.
TEST_F(MarkdownTest, ExportWritesEveryNoteUnchangedUnderItsTitle) {
  const fs::path dir = folder();
  // Files already in the folder don't take part in the numbering of equal titles. This one is
  // overwritten by the first "Plan", and only the second "Plan" of the same export becomes "Plan
  // (2)".
  write(dir / "Plan.md", "older file, replaced");
  write(dir / "keep.txt", "left alone");
  insert("notes", {{"title", "Plan"}, {"content", "<p>first</p>"}});
  // The euro sign and the CRLF would show any change of encoding or line ends on the way to the
  // file.
  insert("notes", {{"title", "Plan"}, {"content", "second \xE2\x82\xAC\r\n"}});
  // The slash, the colon and the question mark each become a hyphen while the space stays, which
  // gives "a-b- c-.md". The empty content still makes a file, of zero bytes.
  insert("notes", {{"title", "a/b: c?"}, {"content", ""}, {"is_deleted", 1}});
  // A title of blanks only falls back to "Untitled".
  insert("notes", {{"title", " "}, {"content", "<ul><li>x</li></ul>"}, {"is_protected", true}});
  dialogs.dialogAnswer = dir;

  ASSERT_EQ(ExportMarkdownDialog(app), "");
  EXPECT_EQ(files(dir), (std::vector<std::string>{"Plan (2).md", "Plan.md", "Untitled.md",
                                                  "a-b- c-.md", "keep.txt"}));
  EXPECT_EQ(read(dir / "Plan.md"), "<p>first</p>");
  EXPECT_EQ(read(dir / "Plan (2).md"), "second \xE2\x82\xAC\r\n");
  EXPECT_EQ(read(dir / "a-b- c-.md"), "");
  EXPECT_EQ(read(dir / "Untitled.md"), "<ul><li>x</li></ul>");
  EXPECT_EQ(read(dir / "keep.txt"), "left alone");
  struct stat info;
  ASSERT_EQ(::stat((dir / "Plan.md").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode carries beside the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Exported 4 notes to Markdown"});
  EXPECT_EQ(dialogs.last.title, "Choose folder for Markdown export");
  EXPECT_TRUE(dialogs.last.filters.empty());
  EXPECT_TRUE(events().empty());
}

TEST_F(MarkdownTest, FailedWritesAreLeftOutOfTheCount) {
  const fs::path dir = folder();
  // The write fails because the name belongs to a directory. The export still goes on to the next
  // note and returns no error; only the count in the toast tells.
  fs::create_directory(dir / "Blocked.md");  // a folder where the file would go
  insert("notes", {{"title", "Blocked"}, {"content", "x"}});
  insert("notes", {{"title", "Fine"}, {"content", "y"}});
  dialogs.dialogAnswer = dir;
  ASSERT_EQ(ExportMarkdownDialog(app), "");
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Exported 1 notes to Markdown"});
  EXPECT_EQ(read(dir / "Fine.md"), "y");
}

// The title is the file name without its suffix, so ".md" gives an empty title, and two files may
// give the same title without either being dropped. Six of the ten sources are taken; big.md is
// left out for its size, and README.MD, c.MARKDOWN and x.md.bak because the suffix must match
// exactly, in small letters.
TEST_F(MarkdownTest, ImportTakesMarkdownThenTextThenMarkdownLongFilesInNameOrder) {
  const fs::path dir = folder();
  const std::string big(6 * 1000 * 1000, 'x');
  struct Source {
    std::string name, bytes;
  };
  const Source sources[] = {
      {"old.markdown", "# old"},
      {"notes.txt", "plain\n"},
      {"notes.md", "<p>a &amp; b</p>"},
      {"b.md", "bee"},
      {"a.md", "ay"},
      {".md", "hidden"},
      {"big.md", big},
      {"README.MD", "upper case"},
      {"x.md.bak", "other"},
      {"c.MARKDOWN", "upper case"},
  };
  for (const Source& s : sources) write(dir / s.name, s.bytes);
  // A directory whose name ends in .md is neither read as a note nor searched for more files.
  fs::create_directories(dir / "sub.md");
  write(dir / "sub.md" / "inner.md", "not taken");
  dialogs.dialogAnswer = dir;

  ASSERT_EQ(ImportMarkdownDialog(app), "");
  using Note = std::pair<std::string, std::string>;
  // The content is stored byte for byte: the entity in notes.md isn't decoded and the line end in
  // notes.txt stays.
  EXPECT_EQ(notes(), (std::vector<Note>{{"", "hidden"},
                                        {"a", "ay"},
                                        {"b", "bee"},
                                        {"notes", "<p>a &amp; b</p>"},
                                        {"notes", "plain\n"},
                                        {"old", "# old"}}));
  EXPECT_EQ(
      count("SELECT count(*) FROM notes WHERE pinned = 0 AND folder_id IS NULL AND user_id = ?",
            {kLocalUserId}),
      6);
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Imported 6 notes from Markdown"});
  EXPECT_EQ(events(), std::vector<std::string>{"data-imported"});
  EXPECT_EQ(dialogs.last.title, "Choose folder with Markdown files");
}

// A link in the folder could bring in any file the user can read, a private
// key or another program's secrets; only the folder's own plain files count.
TEST_F(MarkdownTest, LinksInTheFolderAreNotFollowed) {
  const fs::path dir = folder();
  write(dir / "own.md", "mine");
  const fs::path secret = config.root() / "secret.txt";
  write(secret, "private");
  // The owner can still read the file, so it is the link that keeps it out and not a failed read.
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(secret, dir / "linked.md");
  fs::create_directory(config.root() / "elsewhere");
  write(config.root() / "elsewhere" / "far.md", "far");
  // A link to a directory is the second case: neither the link itself nor far.md behind it may
  // count.
  fs::create_directory_symlink(config.root() / "elsewhere", dir / "folder.md");
  EXPECT_EQ(importMarkdown(db(), clock, dir).value(), 1);
  using Note = std::pair<std::string, std::string>;
  EXPECT_EQ(notes(), (std::vector<Note>{{"own", "mine"}}));
}

// The import writes with a wide page cache and term buffer; the index must
// still hold every note, and both sizes must be back for everything after it.
TEST_F(MarkdownTest, ImportedNotesAreSearchableAndTheWriteSizesGoBack) {
  const fs::path dir = folder();
  for (int i = 0; i < 40; ++i) write(dir / ("page" + std::to_string(i) + ".md"), "word" + std::to_string(i) + " common");
  // Taken before the import, so that the later check compares with the connection's own value and
  // not with a fixed number.
  const std::int64_t cache = count("PRAGMA cache_size");
  EXPECT_EQ(importMarkdown(db(), clock, dir).value(), 40);
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'common'"), 40);
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'word17'"), 1);
  EXPECT_EQ(count("PRAGMA cache_size"), cache);
  // Unlike cache_size, which belongs to the connection, FTS5 keeps hashsize in a table of the
  // index, so a value left behind would outlive the import. 1 << 20 is 1048576 bytes.
  EXPECT_EQ(count("SELECT v FROM notes_fts_config WHERE k = 'hashsize'"), 1 << 20);
}

// Notes are stored many to a statement; a note the database refuses must
// still skip only itself, on either side of a batch's edge.
TEST_F(MarkdownTest, ANoteThatCannotBeStoredSkipsOnlyItself) {
  const fs::path dir = folder();
  // Starting at 1000 gives every name four digits, so name order equals number order, and p1000 to
  // p1299 are positions 0 to 299.
  for (int i = 0; i < 300; ++i) write(dir / ("p" + std::to_string(1000 + i) + ".md"), "text");
  // RAISE(ABORT) undoes the whole INSERT statement and not just the refused row, so the neighbours
  // of p1003 are kept only if they are stored again without it. In steps of 250, p1249 is the last
  // of the first batch and p1250 the first of the second.
  ASSERT_TRUE(db().exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON notes "
                        "WHEN NEW.title IN ('p1003', 'p1249', 'p1250') "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  EXPECT_EQ(importMarkdown(db(), clock, dir).value(), 297);
  const auto stored = notes();
  ASSERT_EQ(stored.size(), 297u);
  EXPECT_EQ(stored.front().first, "p1000");
  // Position 3 would have been p1003; the next note has moved up.
  EXPECT_EQ(stored[3].first, "p1004");
  EXPECT_EQ(stored.back().first, "p1299");
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE title IN ('p1003', 'p1249', 'p1250')"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'text'"), 297);
}

TEST_F(MarkdownTest, AnEmptyFolderStillReportsAndReloads) {
  dialogs.dialogAnswer = folder();
  ASSERT_EQ(ImportMarkdownDialog(app), "");
  EXPECT_EQ(toastBodies(), std::vector<std::string>{"Imported 0 notes from Markdown"});
  EXPECT_EQ(events(), std::vector<std::string>{"data-imported"});
}

// A long import counts up in the window and says it has finished before the
// reload, so the result is known to the page that asked for it.
TEST_F(MarkdownTest, TheWindowHearsALongImportCountUpBeforeItReloads) {
  const fs::path dir = folder();
  for (int i = 0; i < 600; ++i) write(dir / ("n" + std::to_string(i) + ".md"), "text");
  // One byte over the limit. The file counts in the total of 601 but is never stored, so the
  // progress ends at 600/601.
  write(dir / "huge.md", std::string(kMaxMarkdownFileBytes + 1, 'x'));
  dialogs.dialogAnswer = dir;
  ASSERT_EQ(ImportMarkdownDialog(app), "");
  EXPECT_EQ(progressTask(), "import-markdown");
  EXPECT_EQ(progress(), "250/601 500/601 600/601!|");
  EXPECT_EQ(events(), std::vector<std::string>{"data-imported"});

  // Without this the import's progress would still stand in front of the export's.
  dialogs.events.clear();
  dialogs.dialogAnswer = file("out");
  ASSERT_TRUE(makeDirs(file("out")).ok());
  ASSERT_EQ(ExportMarkdownDialog(app), "");
  EXPECT_EQ(progressTask(), "export-markdown");
  EXPECT_EQ(progress(), "250/600 500/600 600/600!");
}

TEST_F(MarkdownTest, WithoutAWindowOrAChoiceNothingHappens) {
  using Operation = std::string (*)(App&);
  // An empty answer is a cancelled dialog and gives an empty result, not an error. Without a
  // window the call ends before a dialog is opened, which is why two calls are recorded and not
  // four.
  for (Operation op : {ExportMarkdownDialog, ImportMarkdownDialog}) {
    dialogs.dialogAnswer = "";
    EXPECT_EQ(op(app), "");
    app.setCtx(nullptr);
    EXPECT_EQ(op(app), "not ready");
    app.setCtx(&dialogs);
  }
  EXPECT_EQ(dialogs.takeCalls(), (std::vector<std::string>{"folderDialog", "folderDialog"}));
  EXPECT_TRUE(notifier.toasts.empty());
  EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace corvella
