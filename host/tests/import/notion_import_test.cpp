/*
 * Builds zip archives with libarchive, imports them as Notion exports and checks the notes,
 * folders, links, tags and attachments that result. Most tests write an archive with zip() and
 * pass it to importNotes through run(); those that need limits or a cancel callback call
 * readNotionExport directly with their own sink. TMPDIR points into the test's configuration
 * folder, so every archive test can also check that the unpacking left nothing behind. The last
 * tests cover TempFolder, withoutNotionId and csvRows on their own.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/base64.h"
#include "import/archive_unpack.h"
#include "import/import_notes.h"
#include "import/notion_reader.h"
#include "import_fixture.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::ImportTest;

// Notion's ids: 32 lower-case hex digits at the end of every page's and database's name.
const std::string kHome = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
// Repeated digits have the same shape as a real id and are easy to tell apart. They must differ
// from each other, because links and folders are matched to pages by them and the first test
// searches the database for each one.
const std::string kProjects = "11111111111111111111111111111111";
const std::string kAlpha = "22222222222222222222222222222222";
const std::string kTasks = "33333333333333333333333333333333";
const std::string kReport = "44444444444444444444444444444444";
const std::string kCall = "55555555555555555555555555555555";
const std::string kCafe = "66666666666666666666666666666666";

// For a file, bytes is the content; for a symbolic link it is the target; for a folder it is not
// used. An entry given by name and bytes alone is a file.
struct ZipEntry {
  enum Kind { File, Folder, Symlink };
  std::string name;
  std::string bytes = {};
  Kind kind = File;
};

class NotionImportTest : public ImportTest {
 protected:
  // The unpacking makes its temporary folder under TMPDIR. Pointing that at an empty folder of
  // this test lets namesIn(tmp) show anything left over. An unset variable is remembered as an
  // empty optional, which is different from one set to an empty string.
  void SetUp() override {
    ImportTest::SetUp();
    if (const char* before = std::getenv("TMPDIR")) previousTmp_ = before;
    tmp = config.root() / "tmp";
    ASSERT_TRUE(makeDirs(tmp).ok());
    ::setenv("TMPDIR", tmp.c_str(), 1);
  }
  // The environment belongs to the whole process, so without this later tests would inherit a path
  // inside this test's folder. A variable that was unset before is unset again.
  void TearDown() override {
    if (previousTmp_)
      ::setenv("TMPDIR", previousTmp_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

  // A zip written as an export tool writes one, entries in the order given.
  fs::path zip(const std::string& name, const std::vector<ZipEntry>& entries) {
    // A second call with the same name replaces the earlier archive; the tests that loop over
    // cases rely on this.
    const fs::path path = config.root() / "source" / name;
    EXPECT_TRUE(makeDirs(path.parent_path()).ok());
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    EXPECT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& item : entries) {
      archive_entry* entry = archive_entry_new();
      // Names such as "Caf\xC3\xA9" are given as UTF-8 bytes, so they are set as UTF-8 and not in
      // the process's locale.
      archive_entry_update_pathname_utf8(entry, item.name.c_str());
      // Every entry gets this time, 2023-11-14T22:13:20Z, which the import test expects back as a
      // note's creation time.
      archive_entry_set_mtime(entry, 1700000000, 0);
      if (item.kind == ZipEntry::Folder) {
        archive_entry_set_filetype(entry, AE_IFDIR);
        archive_entry_set_perm(entry, 0755);
      } else if (item.kind == ZipEntry::Symlink) {
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_perm(entry, 0777);
        archive_entry_set_symlink(entry, item.bytes.c_str());
      } else {
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // The size has to be known before the header is written, as libarchive takes no more data
        // for an entry than its header declares.
        archive_entry_set_size(entry, static_cast<la_int64_t>(item.bytes.size()));
      }
      EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK)
          << item.name << ": " << archive_error_string(a);
      // Folders have no data, and a link's target was already handed over with
      // archive_entry_set_symlink. Writing bytes here for those would not match their headers.
      if (item.kind == ZipEntry::File && !item.bytes.empty()) {
        EXPECT_EQ(archive_write_data(a, item.bytes.data(), item.bytes.size()),
                  static_cast<la_ssize_t>(item.bytes.size()));
      }
      archive_entry_free(entry);
    }
    // Closing writes the central directory at the end of the file. Until then the path does not
    // hold a complete zip, so setUnixMode and the readers may use it only after zip() returns.
    EXPECT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
    return path;
  }

  // Gives an entry of a written zip a Unix file type its writer would not
  // (a device), as a crafted archive may: the type sits in the high half of
  // the central directory's external attributes.
  void setUnixMode(const fs::path& path, const std::string& name, std::uint16_t mode) {
    std::string bytes = *readFile(path);
    const std::string signature("PK\x01\x02", 4);
    // Goes through the central directory records, each of which opens with this signature. From
    // its start, the name's length is at offset 28 in two little-endian bytes and the name itself
    // at offset 46.
    for (auto at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 4)) {
      const auto nameLength = static_cast<unsigned char>(bytes[at + 28]) |
                              static_cast<unsigned char>(bytes[at + 29]) << 8;
      // compare() also takes the length into account, so just a full match counts: looking for
      // "tty" passes over an entry called "tty2".
      if (bytes.compare(at + 46, nameLength, name) != 0) continue;
      bytes[at + 5] = 3;  // made on Unix
      // The mode goes in low byte first: 0020644 is 0x21A4, so 0xA4 lands at offset 40 and 0x21 at
      // offset 41.
      bytes[at + 40] = static_cast<char>(mode & 0xff);
      bytes[at + 41] = static_cast<char>(mode >> 8);
      ASSERT_TRUE(writeFile(path, bytes, fs::perms(0644)).ok());
      return;
    }
    FAIL() << name << " not in " << path;
  }

  // Without a format, importNotes must recognise the export itself; with one, that choice is made
  // for it. Several tests run both ways and expect the same message.
  Result<ImportReport> run(const fs::path& path,
                           std::optional<ImportFormat> format = std::nullopt) {
    return importNotes(*db, clock, {path, format, ""});
  }
  std::string contentOf(const std::string& title) {
    return text("SELECT content FROM notes WHERE title = ?1", {title});
  }
  std::string idOf(const std::string& title) {
    return text("SELECT id FROM notes WHERE title = ?1", {title});
  }
  // Gives "parent > folder", or the folder alone when it has no parent, since joining NULL to the
  // text yields NULL and coalesce turns that into "". Just one parent is looked up, so deeper
  // nesting shows its last two names. The inner join drops a note without a folder, and text()
  // then returns "<no row>".
  std::string folderOf(const std::string& title) {
    return text(
        "SELECT coalesce(p.name || ' > ', '') || f.name FROM notes n JOIN folders f ON f.id = "
        "n.folder_id "
        "LEFT JOIN folders p ON p.id = f.parent_id WHERE n.title = ?1",
        {title});
  }
  // The error code keeps a missing folder from throwing; it gives an empty list, the same as an
  // empty folder. The names are sorted because directory order is not fixed.
  std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path tmp;

 private:
  std::optional<std::string> previousTmp_;
};

// A small workspace in Notion's layout: a page is "Name id.md" and its subpages lie in a folder
// "Name id" beside it. The Tasks database comes as two CSV files and a folder with its row pages.
// The "_all" file has one row more, "Someday", which has no page of its own, so a test can tell
// which file was used. Links are percent-encoded and relative to the page that holds them.
std::vector<ZipEntry> notionExport() {
  const std::string png = *decodeBase64(testing::kPngBase64);
  const std::string home = "Home " + kHome;
  const std::string tasks = home + "/Tasks " + kTasks;
  const std::string header = "\xEF\xBB\xBFName,Status,Tags,Notes\n";
  // The last column exercises the quoting: doubled quotes stand for one, and a line end inside
  // quotes belongs to the field. The angle brackets and the ampersand must reach the note escaped.
  const std::string rows =
      "Write report,In progress,\"Work, Urgent\",\"<b>& \"\"quotes\"\"\"\n"
      "Call Bob,Done,Home,\"line one\r\nline two\"\n";
  return {
      {"Home " + kHome + ".md", "# Home\n\nWelcome. See [Projects](Home%20" + kHome +
                                    "/Projects%20" + kProjects + ".md) and the [Tasks](Home%20" +
                                    kHome + "/Tasks%20" + kTasks + ".csv).\n\n![diagram](Home%20" +
                                    kHome + "/diagram.png)\n"},
      {home + "/", "", ZipEntry::Folder},
      {home + "/diagram.png", png},
      {home + "/Projects " + kProjects + ".md",
       "# Projects\n\nBack to [Home](../Home%20" + kHome + ".md).\n"},
      {home + "/Projects " + kProjects + "/Alpha " + kAlpha + ".md",
       "# Alpha\n\nThe first project.\n"},
      {tasks + ".csv", header + rows},
      {tasks + "_all.csv", header + rows + "Someday,,Later,\n"},
      {tasks + "/Write report " + kReport + ".md",
       "# Write report\n\nStatus: In progress\nTags: Work, Urgent\n\nDraft it, see issue #12b.\n"},
      {tasks + "/Call Bob " + kCall + ".md", "# Call Bob\n\nStatus: Done\n"},
      {"Caf\xC3\xA9 " + kCafe + ".md",
       "# Caf\xC3\xA9 / bar\n\nA title Notion could not put in a file name.\n"},
  };
}

TEST_F(NotionImportTest, PagesFoldersLinksImagesAndDatabases) {
  auto report = run(zip("Export-1234.zip", notionExport()));
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->source, "Notion");
  // Six Markdown pages and one note for the Tasks database, whose two CSV files count as one.
  EXPECT_EQ(report->notes, 7u);
  EXPECT_EQ(report->attachments, 1u);

  // Titles and folders lose the ids; a page with subpages sits in its parent's
  // folder and its subpages in a folder named after it.
  EXPECT_EQ(folderOf("Home"), "<no row>");
  EXPECT_EQ(folderOf("Café / bar"), "<no row>");
  EXPECT_EQ(folderOf("Projects"), "Home");
  EXPECT_EQ(folderOf("Alpha"), "Home > Projects");
  EXPECT_EQ(folderOf("Tasks"), "Home");
  EXPECT_EQ(folderOf("Write report"), "Home > Tasks");
  EXPECT_EQ(folderOf("Call Bob"), "Home > Tasks");
  // The ids must be gone from the content as well as the names, which also catches a link that was
  // left pointing at an exported file instead of a note.
  for (const auto& id : {kHome, kProjects, kAlpha, kTasks, kReport, kCall, kCafe}) {
    EXPECT_EQ(
        count("SELECT count(*) FROM notes WHERE instr(title, ?1) OR instr(content, ?1)", {id}), 0)
        << id;
    EXPECT_EQ(count("SELECT count(*) FROM folders WHERE instr(name, ?1)", {id}), 0) << id;
  }

  // The heading that carries the title leaves the content; links between pages
  // and to a database are note links; the image is an attachment.
  const auto files = attachmentFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(contentOf("Home"), "Welcome. See <a href=\"/dashboard?note=" + idOf("Projects") +
                                   "\">Projects</a> and the <a href=\"/dashboard?note=" +
                                   idOf("Tasks") + "\">Tasks</a>.\n<img src=\"/attachments/" +
                                   files[0] + "\" style=\"max-width:100%;border-radius:8px;\">");
  EXPECT_EQ(contentOf("Projects"),
            "Back to <a href=\"/dashboard?note=" + idOf("Home") + "\">Home</a>.");

  // The database is a table of all its rows, escaped, each name linking to its page;
  // the Tags column tags the pages.
  const std::string cell =
      "<td class=\"p-2 min-w-[50px]\" style=\"border: 1px solid color-mix(in srgb, currentColor "
      "50%, transparent);\">";
  // Rebuilds one table row from cell contents that are already escaped or marked up, so the
  // expectation below reads by rows.
  const auto row = [&](std::vector<std::string> cells) {
    std::string out = "<tr>";
    for (const auto& c : cells) out += cell + c + "</td>";
    return out + "</tr>";
  };
  // The header row is marked with bold text, and empty fields become &nbsp;. "Someday" proves that
  // the rows come from the "_all" file; having no page, it stays plain text without a link.
  EXPECT_EQ(contentOf("Tasks"),
            "<table class=\"border-collapse my-4 w-full\" style=\"border: 1px solid color-mix(in "
            "srgb, currentColor 50%, "
            "transparent);\"><tbody>" +
                row({"<b>Name</b>", "<b>Status</b>", "<b>Tags</b>", "<b>Notes</b>"}) +
                row({"<a href=\"/dashboard?note=" + idOf("Write report") + "\">Write report</a>",
                     "In progress", "Work, Urgent", "&lt;b&gt;&amp; &quot;quotes&quot;"}) +
                row({"<a href=\"/dashboard?note=" + idOf("Call Bob") + "\">Call Bob</a>", "Done",
                     "Home", "line one<br>line two"}) +
                row({"Someday", "&nbsp;", "Later", "&nbsp;"}) + "</tbody></table>");
  // The field "Work, Urgent" is split at the comma into two tags.
  EXPECT_EQ(text("SELECT tags FROM notes WHERE title = 'Write report'"), R"(["Work","Urgent"])");
  EXPECT_EQ(text("SELECT tags FROM notes WHERE title = 'Call Bob'"), R"(["Home"])");
  EXPECT_EQ(text("SELECT tags FROM notes WHERE title = 'Home'"), "[]");
  // Properties stay one a line; Notion has no #tags, so "#12b" is text.
  EXPECT_EQ(contentOf("Write report"),
            "Status: In progress\nTags: Work, Urgent\nDraft it, see issue #12b.");

  // The archive's times are the pages' times; the temporary folder is gone.
  EXPECT_EQ(text("SELECT created_at FROM notes WHERE title = 'Alpha'"), "2023-11-14T22:13:20Z");
  EXPECT_TRUE(namesIn(tmp).empty());
}

// The entry is a function of the root because the absolute path and the link's target are known
// only once the test's folder exists. The member named is the entry's name as the error message
// must quote it.
struct BadEntry {
  const char* why;
  std::function<ZipEntry(const fs::path& root)> entry;
  std::string named;  // what the message quotes
};

TEST_F(NotionImportTest, EntriesThatWouldLeaveTheFolderAreRefusedAndNothingIsStored) {
  // This folder really exists, so a write through the absolute path or the link would succeed and
  // show up in the checks below.
  const fs::path outside = config.root() / "outside";
  ASSERT_TRUE(makeDirs(outside).ok());
  const std::vector<BadEntry> cases = {
      {"climbs out",
       [](const fs::path&) {
         return ZipEntry{"../evil.md", "# Evil\n"};
       },
       "../evil.md"},
      {"climbs out deeper",
       [](const fs::path&) {
         // It opens with an ordinary folder name, but that cancels only one "..", leaving a climb
         // of two levels. Looking at the start of a name is not enough to catch it.
         return ZipEntry{"Home/../../../evil.md", "x"};
       },
       "Home/../../../evil.md"},
      {"absolute",
       [](const fs::path& root) {
         return ZipEntry{(root / "outside" / "evil.md").string(), "x"};
       },
       (config.root() / "outside" / "evil.md").string()},
      {"symbolic link",
       [](const fs::path& root) {
         return ZipEntry{"link.md", (root / "outside").string(), ZipEntry::Symlink};
       },
       "link.md"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.why);
    // The bad entry sits between valid ones: a page and an image come before it and a page after
    // it. The empty tables and folders below thus show that nothing is stored until the whole
    // archive has been accepted.
    const auto path =
        zip("bad.zip", {{"Page " + kHome + ".md", "# Page\n\nfine\n"},
                        {"Page " + kHome + "/diagram.png", *decodeBase64(testing::kPngBase64)},
                        bad.entry(config.root()),
                        {"Later " + kAlpha + ".md", "# Later\n"}});
    for (auto format :
         {std::optional<ImportFormat>(), std::optional<ImportFormat>(ImportFormat::Notion)}) {
      auto report = run(path, format);
      ASSERT_FALSE(report.ok());
      // The expected reason follows from the quoted name: a leading "/" means an absolute path,
      // "link.md" the symbolic link, and everything else a climb out of the export. A new case has
      // to fit this choice or extend it.
      EXPECT_EQ(report.error().message,
                "bad.zip: refused the entry \"" + bad.named + "\": " +
                    (bad.named.front() == '/' ? "an absolute path"
                     : bad.named == "link.md" ? "a symbolic link"
                                              : "it points outside the export"));
      EXPECT_EQ(count("SELECT count(*) FROM notes"), 0);
      EXPECT_EQ(count("SELECT count(*) FROM folders"), 0);
      EXPECT_TRUE(attachmentFiles().empty());
      // Nothing was left in the temporary folder's parent, nor beside the export or above it.
      EXPECT_TRUE(namesIn(tmp).empty());
      EXPECT_TRUE(namesIn(outside).empty());
      // Just the archive itself may lie here, since a file unpacked beside it would add a second
      // name.
      EXPECT_EQ(namesIn(config.root() / "source"), std::vector<std::string>{"bad.zip"});
      EXPECT_FALSE(fs::exists(config.root() / "evil.md"));
      EXPECT_FALSE(fs::exists(config.root().parent_path() / "evil.md"));
    }
  }
}

TEST_F(NotionImportTest, ALargeWorkspaceComesInParts) {
  const std::string part1 = "Export-0b5f3c1e-2d4a-4c6b-9e8f-7a6b5c4d3e2f-Part-1.zip";
  const std::string part2 = "Export-0b5f3c1e-2d4a-4c6b-9e8f-7a6b5c4d3e2f-Part-2.zip";
  // The parts are built as ordinary zips, read into memory and later deleted, so that they exist
  // only inside the outer archive. The second part's bytes must be read before the next call,
  // which writes its bad variant under the same name.
  const auto first =
      *readFile(zip(part1, {{"Home " + kHome + ".md", "# Home\n\n[Projects](Home%20" + kHome +
                                                          "/Projects%20" + kProjects + ".md)\n"}}));
  const auto second =
      *readFile(zip(part2, {{"Home " + kHome + "/Projects " + kProjects + ".md", "# Projects\n"}}));
  const auto evil =
      *readFile(zip(part2, {{"Home " + kHome + "/Projects " + kProjects + ".md", "# Projects\n"},
                            {"../evil.md", "x"}}));
  fs::remove(config.root() / "source" / part1);
  fs::remove(config.root() / "source" / part2);

  // The link in part 1 points to a page in part 2. It can become a note link only if both parts
  // are read as one export.
  auto report = run(zip("Export.zip", {{part1, first}, {part2, second}}));
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->notes, 2u);
  EXPECT_EQ(folderOf("Projects"), "Home");
  EXPECT_EQ(contentOf("Home"), "<a href=\"/dashboard?note=" + idOf("Projects") + "\">Projects</a>");
  EXPECT_TRUE(namesIn(tmp).empty());

  // The first part is fine and only the second is bad, yet the first may not be stored either. The
  // message names the outer archive, then the part, then the entry.
  auto refused = run(zip("Bad.zip", {{part1, first}, {part2, evil}}));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(
      refused.error().message,
      "Bad.zip: " + part2 + ": refused the entry \"../evil.md\": it points outside the export");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 2);  // the first import's
  EXPECT_TRUE(namesIn(tmp).empty());
}

TEST_F(NotionImportTest, ADeviceEntryIsRefused) {
  const auto path = zip("device.zip", {{"Page " + kHome + ".md", "# Page\n"}, {"tty", "x"}});
  // zip() writes "tty" as a regular file, and the patch then changes its type in place. The page
  // beside it is valid, so the refusal is due to this entry alone.
  setUnixMode(path, "tty", 0020644);  // a character device
  auto report = run(path);
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.error().message,
            "device.zip: refused the entry \"tty\": neither a file nor a folder");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 0);
  EXPECT_TRUE(namesIn(tmp).empty());
}

TEST_F(NotionImportTest, AFileThatIsNotAZipIsNamed) {
  const auto path = write("export.zip", "these are not the bytes of an archive");
  // Both the detection and the Notion reader must name the file. Only the start of the message is
  // fixed here; what follows it is left open.
  for (auto format :
       {std::optional<ImportFormat>(), std::optional<ImportFormat>(ImportFormat::Notion)}) {
    auto report = run(path, format);
    ASSERT_FALSE(report.ok());
    EXPECT_TRUE(report.error().message.starts_with("export.zip: not a zip archive"))
        << report.error().message;
    EXPECT_EQ(count("SELECT count(*) FROM notes"), 0);
    EXPECT_TRUE(namesIn(tmp).empty());
  }
}

TEST_F(NotionImportTest, AZipWithoutNotionsNamesIsNotTakenForOne) {
  // The archive is a valid zip and even holds a Markdown file, so only the missing ids in its
  // names can tell it from an export.
  const auto path = zip("photos.zip", {{"holiday.md", "# Holiday\n"}, {"beach.png", "x"}});
  auto report = run(path);
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.error().message,
            "photos.zip: not a Notion export (no page or database in it carries Notion's ids)");
}

// Each case sets just the limit it tests and leaves the others at their defaults. The first two go
// over by one: 3 entries against 2, and 1025 bytes against 1024. The third packs 4 MiB of zeros,
// which deflate shrinks far beyond the allowed factor of 100.
TEST_F(NotionImportTest, ArchivesPastTheLimitsAreRefused) {
  struct Case {
    const char* why;
    UnpackLimits limits;
    std::vector<ZipEntry> entries;
    std::string message;
  };
  const std::string page = "Page " + kHome + ".md";
  const std::vector<Case> cases = {
      {"entries",
       {.maxEntries = 2},
       {{page, "a"}, {"b.png", "b"}, {"c.png", "c"}},
       "big.zip: holds more than 2 entries, more than an export this program reads"},
      {"bytes",
       {.maxBytes = 1024},
       {{page, std::string(1025, 'x')}},
       "big.zip: unpacks to more than 1 KB, more than an export this program reads"},
      {"ratio",
       {.maxRatio = 100, .ratioFrom = 0},
       {{page, std::string(4 * 1024 * 1024, '\0')}},
       "big.zip: unpacks to more than 100 times its own size, which an export does not (a zip "
       "bomb?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto path = zip("big.zip", c.entries);
    std::size_t stored = 0;
    ImportSink sink;
    sink.note = [&](ImportedNote) -> Result<void> {
      ++stored;
      return {};
    };
    // importNotes is given no limits in run(), so the reader is called directly. The sink counts
    // the notes it receives, and the count must stay at zero.
    auto read = readNotionExport(path, sink, c.limits);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().message, c.message);
    EXPECT_EQ(stored, 0u);
    EXPECT_TRUE(namesIn(tmp).empty());
  }
}

TEST_F(NotionImportTest, CancelStopsTheUnpackingAndCleansUp) {
  const auto path = zip("Export.zip", notionExport());
  std::size_t stored = 0;
  ImportSink sink;
  sink.note = [&](ImportedNote) -> Result<void> {
    ++stored;
    return {};
  };
  std::size_t progressed = 0;
  sink.progress = [&](std::size_t, std::size_t) { ++progressed; };
  // Turns true after the second progress call, when the import is under way but far from done: the
  // archive has ten entries. That no note has reached the sink by then shows that the stop comes
  // before any storing.
  sink.cancelled = [&] { return progressed >= 2; };
  auto read = readNotionExport(path, sink);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().message, kImportCancelled.message);
  EXPECT_EQ(stored, 0u);
  EXPECT_TRUE(namesIn(tmp).empty());
}

TEST_F(NotionImportTest, TheTemporaryFolderIsPrivateAndGoesWithWhatItHolds) {
  // Declared outside the block so that the path can still be checked once the folder object is
  // gone.
  fs::path made;
  {
    auto folder = TempFolder::make("corvella-test-");
    ASSERT_TRUE(folder.ok()) << folder.error().message;
    made = folder->path();
    EXPECT_EQ(made.parent_path(), tmp);
    // Only the owner may read, write or enter the folder, whatever the permission bits of the
    // folder above it.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(makeDirs(made / "a" / "b").ok());
    // A read-only file in a nested folder: the removal has to go down the tree and must not stop
    // at a file it could not write to.
    ASSERT_TRUE(writeFile(made / "a" / "b" / "c.md", "x", fs::perms(0400)).ok());
    // After the move, two objects end with the block, but the folder belongs to the new one.
    // Moving must keep the path and must not delete the folder early.
    const TempFolder moved = std::move(*folder);
    EXPECT_EQ(moved.path(), made);
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(namesIn(tmp).empty());
}

// An id is dropped only when it is exactly 32 lower-case hex digits after a blank, with some text
// before it. An id standing alone, 31 digits, upper-case digits or an underscore instead of the
// blank leave the name as it is.
TEST(NotionNames, TheIdLeavesTitlesAndFolders) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Plans " + kHome, "Plans"},
      {"Two words " + kHome, "Two words"},
      {kHome, kHome},  // an id alone is all the name there is
      {"Plans " + kHome.substr(1), "Plans " + kHome.substr(1)},  // 31 digits
      {"Plans 0A1B2C3D4E5F60718293A4B5C6D7E8F9", "Plans 0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
      {"Plans_" + kHome, "Plans_" + kHome},
      {"Plans", "Plans"},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(withoutNotionId(name), shown) << name;
}

TEST(NotionCsv, QuotedFieldsLineEndsAndTheMark) {
  using Rows = std::vector<std::vector<std::string>>;
  // The byte order mark is dropped, as it would otherwise become part of the first column's name,
  // and CRLF ends a row just as LF does.
  EXPECT_EQ(csvRows("\xEF\xBB\xBF"
                    "a,b\r\n1,2\r\n"),
            (Rows{{"a", "b"}, {"1", "2"}}));
  EXPECT_EQ(csvRows("a,\"b, c\",\"say \"\"hi\"\"\"\n"), (Rows{{"a", "b, c", "say \"hi\""}}));
  // A line end inside quotes stays in the field, and the last row needs no line end of its own.
  EXPECT_EQ(csvRows("\"two\nlines\",x"), (Rows{{"two\nlines", "x"}}));
  // Empty fields count, so "a,," has three, while a blank line gives no row. Rows are not padded
  // to equal length: ",b" has two fields.
  EXPECT_EQ(csvRows("a,,\n\n,b\n"), (Rows{{"a", "", ""}, {"", "b"}}));
  // A quote opens a quoted field only at the field's start; later in the field it is an ordinary
  // character.
  EXPECT_EQ(csvRows("x\"y,z"), (Rows{{"x\"y", "z"}}));
  EXPECT_EQ(csvRows(""), Rows{});
}

}  // namespace
}  // namespace corvella
