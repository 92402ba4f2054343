/*
 * Exports a small notes database to a folder of Markdown files and checks both the files on disk
 * and what the importer makes of them. The fixture stores folders, notes and attachments. The main
 * test turns the database into plain strings with notesOf, imports the export into a second
 * database and compares the strings of both. The other tests take one edge at a time: unsafe
 * names, a target that holds files, attachment links leading elsewhere, a failing copy, a folder
 * cycle, and a link to a file that is not an image.
 */
#include "import/vault_writer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <map>
#include <regex>

#include "core/base64.h"
#include "dbapi/bridge.h"
#include "import/content_builder.h"
#include "import/import_notes.h"
#include "import_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::ImportTest;

// The round trip compares content as text, so this markup has to match what the importer writes
// for a cell, character for character.
const std::string kCell = R"(<td class="p-2 min-w-[50px]" style="border: 1px solid color-mix(in srgb, currentColor 50%, transparent);">)";
const std::string kTable = R"(<table class="border-collapse my-4 w-full" style="border: 1px solid color-mix(in srgb, currentColor 50%, transparent);"><tbody>)"
                           "<tr>" + kCell + "Name</td>" + kCell + "Done</td></tr>"
                           "<tr>" + kCell + "<b>first</b></td>" + kCell + "&nbsp;</td></tr></tbody></table>";
// Starts with a space and ends the tag, so it goes straight after the closing quote of src.
const std::string kImageStyle = R"( style="max-width:100%;border-radius:8px;">)";

class VaultExportTest : public ImportTest {
 protected:
  // Returns the id of the stored row. A failed insert is recorded without stopping the test and
  // gives an empty id, because ASSERT macros cannot be used in a function that returns a value.
  std::string insert(std::string_view table, Json row) {
    auto stored = QueryBridge(*db, clock).insert(table, Rows{std::move(row)});
    EXPECT_TRUE(stored.ok()) << stored.error().message;
    return stored.ok() ? stored->front()["id"].get<std::string>() : std::string();
  }
  std::string folder(const std::string& name, const std::string& parent = "") {
    Json row{{"name", name}};
    if (!parent.empty()) row["parent_id"] = parent;
    return insert("folders", row);
  }
  std::string note(const std::string& title, const std::string& content, const std::string& folderId, Json more = {}) {
    Json row{{"title", title}, {"content", content}};
    if (!folderId.empty()) row["folder_id"] = folderId;
    // The default is a null value rather than an empty object, and update accepts objects only.
    // Keys given here win over the title, content and folder set above.
    if (more.is_object()) row.update(more);
    return insert("notes", row);
  }
  std::string attachment(const std::string& base64, const std::string& extension) {
    auto saved = SaveAttachment(base64, extension);
    EXPECT_TRUE(saved.ok()) << saved.error().message;
    return saved.ok() ? *saved : std::string();
  }
  fs::path out() { return config.root() / "vault"; }
};

// A step that fails ends a loop just as the last row does.
bool stepped(Statement& rows) {
  auto more = rows.step();
  return more.ok() && *more;
}

// An unreadable file becomes a word in the compared text, so a lost attachment shows up as a
// difference between the two databases.
std::string fileText(const fs::path& file) {
  auto bytes = readFile(file);
  return bytes ? *bytes : "missing";
}

// Every kept note of a database as one text: folder path, title, tags,
// times, and the content with note ids and attachment names replaced by
// what they stand for (the target's path and title, the file's bytes).
std::vector<std::string> notesOf(Database& db, const fs::path& attachments) {
  std::map<std::string, std::string> folderPath;
  auto folders = db.query("SELECT id, name, parent_id FROM folders");
  std::map<std::string, std::pair<std::string, std::string>> folderRows;
  // The rows are collected before any path is built, since a folder may be read before its parent.
  while (folders && stepped(*folders))
    folderRows[std::string(folders->columnText(0))] = {std::string(folders->columnText(1)),
                                                         folders->columnIsNull(2) ? "" : std::string(folders->columnText(2))};
  // Climbs from a folder to the top, putting each name in front: "Alpha/", then "Projects/Alpha/",
  // then "Work/Projects/Alpha/". An empty id gives an empty path. The limit of ten steps ends the
  // climb when parents form a loop.
  auto pathOf = [&](std::string id) {
    std::string path;
    for (int depth = 0; !id.empty() && depth < 10; ++depth) {
      path = folderRows[id].first + "/" + path;
      id = folderRows[id].second;
    }
    return path;
  };
  // Content is kept apart from the finished text because its links can be rewritten only once the
  // names of all the notes are known.
  struct Row {
    std::string id, text, content;
  };
  std::vector<Row> rows;
  std::map<std::string, std::string> names;  // id -> path and title
  // Trashed and protected notes are left out here because the export does not write them;
  // otherwise the two databases could not match.
  auto notes = db.query("SELECT id, title, content, folder_id, tags, created_at, updated_at FROM notes "
                        "WHERE is_deleted = 0 AND is_protected = 0");
  while (notes && stepped(*notes)) {
    const std::string id(notes->columnText(0));
    // The created time tells apart notes that share a folder and a title, such as
    // "Work/Projects/Plan @2024-03-01T10:00:00Z" and the one made a day later.
    const std::string where = pathOf(notes->columnIsNull(3) ? "" : std::string(notes->columnText(3))) +
                              std::string(notes->columnText(1)) + " @" + std::string(notes->columnText(5));
    names[id] = where;
    // A note never edited has no updated time; the vault gives it the created one.
    const std::string updated(notes->columnIsNull(6) ? notes->columnText(5) : notes->columnText(6));
    rows.push_back({id, where + " tags " + std::string(notes->columnText(4)) + " updated " + updated,
                    std::string(notes->columnText(2))});
  }
  std::vector<std::string> out;
  for (auto& row : rows) {
    std::string content = row.content;
    // The id is used as a pattern and the name as a replacement format, so ids must hold no regex
    // characters and the titles and folder names no dollar sign.
    for (const auto& [id, name] : names) content = std::regex_replace(content, std::regex("note=" + id), "note={" + name + "}");
    std::smatch found;
    std::string normal;
    std::string rest = content;
    // Moves what precedes a match to the result and searches on in what follows, so file bytes put
    // into the text are not searched themselves. The match points into rest, which is why the
    // suffix is copied to a string before rest is overwritten.
    while (std::regex_search(rest, found, std::regex("/attachments/([A-Za-z0-9.-]+)"))) {
      normal += found.prefix().str() + "/attachments/{" + fileText(attachments / found[1].str()) + "}";
      rest = found.suffix().str();
    }
    out.push_back(row.text + "\n" + normal + rest);
  }
  // The query sets no order, so sorting makes the lists of two databases comparable.
  std::sort(out.begin(), out.end());
  return out;
}

// Round trip of five kept notes, with one trashed and one protected note beside them. The titles,
// folders and links are chosen to force numbered names, relative paths and escaping in the export.
TEST_F(VaultExportTest, ReadingTheExportBackGivesTheSameNotes) {
  const std::string png = attachment(testing::kPngBase64, "png");
  const std::string pdf = attachment("JVBERi0xLjQgbm90IG11Y2g=", "pdf");
  const std::string work = folder("Work");
  const std::string projects = folder("Projects", work);
  const std::string alpha = folder("Alpha", projects);
  const std::string named = folder("attachments");  // the name the vault's own files take

  // The two link targets are stored first, because the content below needs their ids.
  const std::string readMe = note("Read me", "Top level", "", {{"created_at", "2024-01-01T09:00:00Z"}});
  const std::string other = note("Plan", "Second plan, deeper down", alpha,
                                 {{"created_at", "2024-02-01T09:00:00Z"}, {"updated_at", "2024-02-02T09:00:00Z"}});
  // Mixes the supported markup with plain text that looks like Markdown. Unless the export escapes
  // "# not a heading" and "#notatag", they may come back as a heading or a tag, and the comparison
  // fails.
  const std::string content =
      "<h1>Plan</h1>\nIntro with <b>bold</b>, <i>italic</i>, <u>under</u>, <strike>gone</strike>, <code>x = 1</code> and "
      "<span style=\"color: #ff0000;\">red</span>.\n# not a heading, 1. not a list, #notatag\n\n" +
      checkboxMarkup(false) + "call\n" + checkboxMarkup(true) + "write" +
      "<h2>Lists</h2><ul><li>a</li><li>b<ul><li>c</li></ul></li></ul><ol><li>one</li><li>two</li></ol>"
      "<blockquote>quoted\nlines</blockquote><pre>code\n  indented</pre>" +
      kTable + std::string(kDividerMarkup) + "\nSee <a href=\"/dashboard?note=" + readMe + "\">read me</a>, <a href=\"/dashboard?note=" +
      other + "\">the other plan</a>, <a href=\"https://example.com/\">the web</a> and <a href=\"" + pdf +
      "\">manual.pdf</a>.\n<img src=\"" + png + "\"" + kImageStyle + "<h3>End</h3>";
  note("Plan", content, projects,
       {{"tags", Json::array({"work", "Plans"})}, {"created_at", "2024-03-01T10:00:00Z"}, {"updated_at", "2024-03-05T08:30:00Z"}});
  // Would take the same file name as the note before it, so it is the one that ends up in "Plan
  // (2).md".
  note("Plan", "The same title in the same folder", projects, {{"created_at", "2024-03-02T10:00:00Z"}});
  note("Kept apart", "In a folder named like the files' own", named);
  note("Thrown away", "in the trash", "", {{"is_deleted", 1}});
  note("Locked", "not plain text", "", {{"is_protected", 1}});

  auto report = exportVault(*db, out());
  ASSERT_TRUE(report.ok()) << report.error().message;
  // The five are Read me, the three notes titled Plan and Kept apart. Trashed and protected notes
  // have counts of their own and are not part of this one.
  EXPECT_EQ(report->notes, 5u);
  EXPECT_EQ(report->folders, 4u);
  EXPECT_EQ(report->attachments, 2u);
  EXPECT_EQ(report->trashed, 1u);
  EXPECT_EQ(report->protectedNotes, 1u);
  EXPECT_EQ(report->missingAttachments, 0u);
  for (const char* file : {"Read me.md", "Work/Projects/Plan.md", "Work/Projects/Plan (2).md", "Work/Projects/Alpha/Plan.md",
                           "attachments (2)/Kept apart.md"})
    EXPECT_TRUE(fs::is_regular_file(out() / file)) << file;
  EXPECT_FALSE(fs::exists(out() / "Thrown away.md"));
  EXPECT_FALSE(fs::exists(out() / "Locked.md"));
  EXPECT_EQ(readFile(out() / "attachments" / fs::path(png).filename()).value(), *decodeBase64(testing::kPngBase64));
  const std::string plan = readFile(out() / "Work/Projects/Plan.md").value();
  EXPECT_TRUE(plan.starts_with("---\ntitle: \"Plan\"\ntags: [\"work\", \"Plans\"]\ncreated: \"2024-03-01T10:00:00Z\"\n"
                               "updated: \"2024-03-05T08:30:00Z\"\n---\n\n# Plan\n"))
      << plan;
  // Links are relative to the folder of the linking file. From Work/Projects, Read me lies two
  // levels up, with its space written as %20, and the other plan lies one level down in Alpha.
  EXPECT_NE(plan.find("[read me](../../Read%20me.md)"), std::string::npos) << plan;
  EXPECT_NE(plan.find("[the other plan](Alpha/Plan.md)"), std::string::npos) << plan;
  EXPECT_NE(plan.find("![](../../attachments/" + fs::path(png).filename().string() + ")"), std::string::npos) << plan;

  // Taken as a copy now, because attachmentsDir answers with another folder once the second
  // configuration below exists.
  const fs::path firstAttachments = *attachmentsDir();
  std::vector<std::string> exported = notesOf(*db, firstAttachments);
  // What Markdown cannot say the same way: a fenced block always ends its
  // last line, and the reader keeps that line end.
  // The vault's own "attachments" folder keeps its name; the user's gets a number.
  for (auto& text : exported) {
    text = std::regex_replace(text, std::regex("</pre>"), "\n</pre>");
    // Applies to the folder path that opens a text; attachment links in the content have a slash
    // in front. The list stays sorted after the change, since a small "a" comes after the "R" and
    // "W" that open the other texts.
    text = std::regex_replace(text, std::regex("^attachments/"), "attachments (2)/");
  }

  // Has to come before openDB, so that the new database and its attachments land in a folder of
  // their own while the first database stays open.
  testing::TempConfig second;
  auto fresh = openDB(clock);
  ASSERT_TRUE(fresh.ok()) << fresh.error().message;
  auto imported = importNotes(**fresh, clock, {out(), ImportFormat::Vault, ""});
  ASSERT_TRUE(imported.ok()) << imported.error().message;
  EXPECT_EQ(imported->notes, 5u);
  // The message is built only when the check fails, so front is not called on an empty list.
  EXPECT_TRUE(imported->losses.empty()) << imported->losses.front().what;
  // With one shared folder, the comparison below would read the same files twice and prove nothing
  // about the copied attachments.
  ASSERT_NE(*attachmentsDir(), firstAttachments);
  EXPECT_EQ(notesOf(**fresh, *attachmentsDir()), exported);
}

// Every path under a folder, relative to it, sorted.
std::vector<std::string> treeOf(const fs::path& root) {
  std::vector<std::string> paths;
  // Folders are listed as well as files, so an unwanted empty folder shows up too.
  for (const auto& entry : fs::recursive_directory_iterator(root)) paths.push_back(entry.path().lexically_relative(root).generic_string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Slashes become dashes and leading dots are dropped: "../x" turns into "..-x" and then "-x",
// while ".." has nothing left and becomes "Untitled". The full listing shows that nothing else was
// written.
TEST_F(VaultExportTest, NamesThatWouldLeaveTheFolderOrHideStayInside) {
  const std::string up = folder("../x");
  const std::string dots = folder("..", up);
  note("Deep", "one", dots);
  note("..", "a title of dots", folder("/"));
  note("/etc/passwd", "a title with slashes", folder(".hidden"));
  note("Two", "same name, other case", folder("A/B"));
  // "A-B" and "a-b" would be one folder on a file system that ignores case, so the second gets a
  // number. The notes Two and two keep their names, as they lie in different folders.
  note("two", "once more", folder("a-b"));
  auto report = exportVault(*db, out());
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(treeOf(out()), (std::vector<std::string>{"-", "-/Untitled.md", "-x", "-x/Untitled", "-x/Untitled/Deep.md", "A-B",
                                                     "A-B/Two.md", "a-b (2)", "a-b (2)/two.md", "hidden", "hidden/-etc-passwd.md"}));
  // Where "../x" would have led from the vault folder.
  EXPECT_FALSE(fs::exists(config.root() / "x"));
}

struct NameCase {
  std::string given;
  std::string stored;
};

// Each forbidden character gives one dash, so the seven after the "C" give seven dashes. Dots at
// either end are dropped, a name with nothing left becomes "Untitled", and 100 characters are cut
// to 80.
TEST(VaultName, SafeForEveryFileSystem) {
  const NameCase cases[] = {
      {"Work", "Work"},          {"../x", "-x"},          {"/", "-"},
      {"..", "Untitled"},        {".", "Untitled"},       {"", "Untitled"},
      {"   ", "Untitled"},       {".hidden", "hidden"},   {"a/b\\c", "a-b-c"},
      {"C:*?<>|\"", "C-------"}, {"ends with dots..", "ends with dots"},
      {std::string(100, 'x'), std::string(80, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(vaultName(c.given), c.stored) << c.given;
}

TEST_F(VaultExportTest, AFolderThatHoldsFilesIsRefused) {
  // Paths given to write start in the source folder, so this one lands in the folder that out
  // names.
  write("../vault/keep.txt", "the user's");
  note("Note", "x", "");
  auto report = exportVault(*db, out());
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.error().message.find("not empty"), std::string::npos) << report.error().message;
  // The refusal has to come before anything is written: the user's file is still there, and alone.
  EXPECT_EQ(treeOf(out()), std::vector<std::string>{"keep.txt"});
}

// One link climbs out of the attachments folder to a file that exists, one names a file that does
// not, and one starts with a dot. None may put a file into the vault.
TEST_F(VaultExportTest, OnlyFilesOfTheAttachmentsFolderAreCopied) {
  write("secret.png", "not an attachment");
  note("Pictures",
       "<img src=\"/attachments/../source/secret.png\"" + kImageStyle + "<img src=\"/attachments/gone.png\"" + kImageStyle +
           "<a href=\"/attachments/.hidden\">hidden</a> and <a href=\"/dashboard?note=nowhere\">a lost note</a>",
       "");
  auto report = exportVault(*db, out());
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->attachments, 0u);
  EXPECT_EQ(report->missingAttachments, 1u);  // gone.png; the others name no file of the folder
  EXPECT_EQ(treeOf(out()), std::vector<std::string>{"Pictures.md"});
  const std::string text = readFile(out() / "Pictures.md").value();
  // An image without a file leaves nothing behind, while a link without a target keeps its words.
  EXPECT_TRUE(text.ends_with("---\n\nhidden and a lost note\n")) << text;
}

// As on a full disk: an attachment that is there but cannot be copied fails
// the export rather than being counted as not found.
TEST_F(VaultExportTest, AnAttachmentThatCannotBeCopiedFailsTheExport) {
  // 10920 base64 characters decode to 8190 bytes, about twice the limit set below. The file is
  // stored before that limit applies.
  const std::string big = attachment(std::string(10920, 'A'), "bin");
  note("Big", "<a href=\"" + big + "\">big file</a>", "");
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write fails with an error that the export can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit holds for every file the process writes, so nothing but the export runs under it.
  // Limit and signal handler are restored before the assertions, because a failing ASSERT leaves
  // the test at once.
  auto report = exportVault(*db, out());
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  ASSERT_FALSE(report.ok());
  EXPECT_NE(report.error().message.find("attachments/" + fs::path(big).filename().string()), std::string::npos)
      << report.error().message;
}

TEST_F(VaultExportTest, FoldersInALoopStillEndUpInTheVault) {
  const std::string a = folder("A");
  const std::string b = folder("B", a);
  // B was stored under A, and this puts A under B. Neither folder then has a way up to the top
  // level, so a walk that starts from top-level folders would miss both.
  ASSERT_TRUE(db->run("UPDATE folders SET parent_id = ?1 WHERE id = ?2", {b, a}).ok());
  note("In B", "x", b);
  auto report = exportVault(*db, out());
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->folders, 2u);
  // Where the loop is cut is left open: the note may lie under A/B, B/A or B alone.
  EXPECT_TRUE(fs::exists(out() / "A/B/In B.md") || fs::exists(out() / "B/A/In B.md") || fs::exists(out() / "B/In B.md"))
      << ::testing::PrintToString(treeOf(out()));
}

using VaultFileLinkTest = ImportTest;

// A link to a file that is not an image points at the stored attachment.
TEST_F(VaultFileLinkTest, KeepsPointingAtTheStoredFile) {
  write("vault/Note.md", "See [the manual](files/manual.pdf).\n");
  write("vault/files/manual.pdf", "%PDF-1.4 not much");
  auto report = importNotes(*db, clock, {config.root() / "source" / "vault", ImportFormat::Vault, ""});
  ASSERT_TRUE(report.ok()) << report.error().message;
  // Has to stop the test on failure, since the next check reads the first element.
  ASSERT_EQ(attachmentFiles().size(), 1u);
  EXPECT_EQ(text("SELECT content FROM notes WHERE title = 'Note'"),
            "See <a href=\"/attachments/" + attachmentFiles()[0] + "\">the manual</a>.");
}

}  // namespace
}  // namespace corvella
