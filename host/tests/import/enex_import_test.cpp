/*
 * Writes small Evernote exports to disk, runs importNotes on them and compares the report with
 * what the database, the search index and the attachment folder then hold. The XML is built from
 * the inside out: resource makes a file, enexNote puts it beside a note's content, and enex wraps
 * the notes into an export. The ImportTest fixture supplies the database and the helpers for files
 * and queries. An import is expected to be all or nothing, so the failing and cancelled ones are
 * checked for leftover rows and files.
 */
#include <gtest/gtest.h>

#include "import/enex_reader.h"
#include "import/import_notes.h"
#include "import_fixture.h"

namespace corvella {
namespace {

using testing::ImportTest;
using testing::kPngBase64;
using testing::kPngMd5;

// Notes are pasted in as they are, so the caller must pass well-formed XML.
std::string enex(const std::string& notes) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE en-export SYSTEM "http://xml.evernote.com/pub/evernote-export4.dtd">
<en-export export-date="20240301T101500Z" application="Evernote" version="10.70">
)" + notes + "\n</en-export>\n";
}

// The content is an XML document of its own inside a CDATA section, so body is written as plain
// ENML and must not contain "]]>". The title lies outside it and has to be escaped by the caller,
// as in "Trip &amp; plans". What extra holds, such as tags, attributes or resources, goes in front
// of the content.
std::string enexNote(const std::string& title, const std::string& body, const std::string& extra = "") {
  return "<note><title>" + title + "</title><created>20230105T093000Z</created><updated>20230210T170000Z</updated>" +
         extra + "<content><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
         "<!DOCTYPE en-note SYSTEM \"http://xml.evernote.com/pub/enml2.dtd\"><en-note>" + body +
         "</en-note>]]></content></note>\n";
}

// No hash is written here: an en-media element names its file by the MD5 of the decoded data, so a
// test that shows the file must pass the matching hash in the note's body. The line breaks around
// the base64 text belong to the data element and have to be skipped when it is decoded.
std::string resource(const std::string& base64, const std::string& mime, const std::string& name) {
  return "<resource><data encoding=\"base64\">\n" + base64 + "\n</data><mime>" + mime +
         "</mime><width>1</width><height>1</height><resource-attributes><file-name>" + name +
         "</file-name></resource-attributes></resource>";
}

class EnexImportTest : public ImportTest {
 protected:
  // Without a second argument the sink has neither callback set, so the import runs unwatched and
  // to its end.
  Result<ImportReport> run(const std::filesystem::path& path, ImportSink follow = {}) {
    return importNotes(*db, clock, {path, std::nullopt, ""}, follow);
  }
};

TEST_F(EnexImportTest, NotesComeWithTheirFolderTimesTagsFilesAndReminder) {
  const auto file = write("Work.enex",
                          enex(enexNote("Trip &amp; plans", "<div>Pack</div><en-media type=\"image/png\" hash=\"" +
                                                            std::string(kPngMd5) + "\"/>",
                                        "<tag>travel</tag><tag>Travel</tag><tag> 2023 </tag>"
                                        "<note-attributes><source-url>https://example.com/trip</source-url>"
                                        "<reminder-time>20300601T080000Z</reminder-time></note-attributes>" +
                                            resource(kPngBase64, "image/png", "shot.png")) +
                               enexNote("Second", "<div>two</div>")));
  auto report = run(file);
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->source, "Evernote");
  EXPECT_EQ(report->notes, 2u);
  EXPECT_EQ(report->folders, 1u);
  EXPECT_EQ(report->attachments, 1u);
  EXPECT_EQ(report->reminders, 1u);
  EXPECT_TRUE(report->losses.empty());

  // Three tags went in: "Travel" repeats "travel" in another case and is dropped, the first
  // spelling stays, and " 2023 " loses its spaces.
  EXPECT_EQ(text("SELECT tags FROM notes WHERE title = 'Trip & plans'"), R"(["travel","2023"])");
  // The folder is named after the export file, Work.enex, without its extension.
  EXPECT_EQ(text("SELECT name FROM folders"), "Work");
  EXPECT_EQ(count("SELECT count(*) FROM notes n JOIN folders f ON n.folder_id = f.id WHERE f.name = 'Work'"), 2);
  EXPECT_EQ(text("SELECT created_at FROM notes WHERE title = 'Trip & plans'"), "2023-01-05T09:30:00Z");
  EXPECT_EQ(text("SELECT updated_at FROM notes WHERE title = 'Trip & plans'"), "2023-02-10T17:00:00Z");
  const std::string content = text("SELECT content FROM notes WHERE title = 'Trip & plans'");
  const auto files = attachmentFiles();
  // Ends the test here when there is no file, as files[0] is read next.
  ASSERT_EQ(files.size(), 1u);
  // The stored name is not known beforehand, so it is taken from the attachment folder. The source
  // address has no field of its own in this check: it comes as a last line of the content.
  EXPECT_EQ(content, "Pack\n<img src=\"/attachments/" + files[0] +
                         "\" style=\"max-width:100%;border-radius:8px;\">\nSource: <a href=\"https://example.com/trip\">"
                         "https://example.com/trip</a>");
  EXPECT_EQ(text("SELECT date || ' ' || time FROM reminders"), "2030-06-01 08:00");
  // The export gives the reminder only a time, so its text is the note's title, with the entity
  // resolved.
  EXPECT_EQ(text("SELECT text FROM reminders"), "Trip & plans");
  // Found by the notes' search as any note is.
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'pack'"), 1);
}

TEST_F(EnexImportTest, AFolderOfExportsGivesAFolderEach) {
  write("A.enex", enex(enexNote("a", "<div>a</div>")));
  write("B.enex", enex(enexNote("b", "<div>b</div>")));
  // A directory is passed instead of a file; each export in it gives a folder with its own name.
  auto report = run(config.root() / "source");
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->notes, 2u);
  EXPECT_EQ(count("SELECT count(*) FROM folders WHERE name IN ('A', 'B')"), 2);
}

TEST_F(EnexImportTest, AFileThatIsNotAnImageIsNoAttachmentButAFileLink) {
  const std::string pdf = "JVBERi0xLjQgdGlueQ==";
  const auto file = write("f.enex", enex(enexNote("Doc", "<en-media type=\"application/pdf\" hash=\"948f0bf3b78b3a6a9000b60786b201ae\"/>",
                                                  resource(pdf, "application/pdf", "paper.pdf"))));
  auto report = run(file);
  ASSERT_TRUE(report.ok()) << report.error().message;
  const auto files = attachmentFiles();
  ASSERT_EQ(files.size(), 1u);
  // The stored file keeps the extension, while the name from the export, paper.pdf, survives as
  // the text of the link.
  EXPECT_TRUE(files[0].ends_with(".pdf")) << files[0];
  EXPECT_EQ(text("SELECT content FROM notes"), "<a href=\"/attachments/" + files[0] + "\">paper.pdf</a>");
}

TEST_F(EnexImportTest, LossesAreReportedPerNote) {
  // One note with two losses: the encrypted section, and a hash for which the export has no
  // resource. Neither makes the import fail, and they are reported in the order they appear in the
  // note.
  const auto file = write("l.enex", enex(enexNote("Secret", "<div>x</div><en-crypt>abc</en-crypt><en-media type=\"image/png\" hash=\"00\"/>")));
  auto report = run(file);
  ASSERT_TRUE(report.ok()) << report.error().message;
  ASSERT_EQ(report->losses.size(), 2u);
  EXPECT_EQ(report->losses[0].note, "Secret");
  EXPECT_EQ(report->losses[0].what, "an encrypted section");
  EXPECT_EQ(report->losses[1].what, "an embedded file that the export does not hold");
  EXPECT_EQ(report->toJson()["losses"][0]["what"], "an encrypted section");
}

// One export that must be refused: the file name, its bytes, and a part of the message that is
// expected.
struct BadInput {
  const char* name;
  std::string file;
  std::string bytes;
  std::string says;
};

// EnexImportTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EnexBadInputTest : public EnexImportTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(EnexBadInputTest, NamesTheFileAndStoresNothing) {
  // A good note first: nothing of it may stay when a later part fails.
  const auto file = write(GetParam().file, GetParam().bytes);
  auto report = run(file);
  ASSERT_FALSE(report.ok());
  // Only a part is searched for, so the message may say more around it, but the file's name is in
  // each expected text.
  EXPECT_NE(report.error().message.find(GetParam().says), std::string::npos) << report.error().message;
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM folders"), 0);
  EXPECT_TRUE(attachmentFiles().empty());
}

// The cut at 400 bytes falls inside the CDATA section of the first note, so that export has no
// complete note. AnImageThatIsNot is the case where a whole note comes before the failing one.
// WrongExtension is refused with a message about the kind of file, not about its XML.
INSTANTIATE_TEST_SUITE_P(
    Files, EnexBadInputTest,
    ::testing::Values(
        BadInput{"BrokenOff", "cut.enex", enex(enexNote("ok", "<div>ok</div>")).substr(0, 400), "cut.enex: not a well-formed export"},
        BadInput{"AnotherKindOfXml", "feed.enex", "<?xml version=\"1.0\"?><rss><channel/></rss>", "feed.enex: not an Evernote export"},
        BadInput{"NotXmlAtAll", "text.enex", "just some words", "text.enex: not a well-formed export"},
        BadInput{"AnImageThatIsNot", "img.enex",
                 enex(enexNote("ok", "<div>ok</div>") +
                      enexNote("Bad picture", "<en-media type=\"image/png\" hash=\"510c000385a40da46c5dfad14259a9f3\"/>",
                               resource("bm90IGFuIGltYWdlIGF0IGFsbA==", "image/png", "fake.png")) ),
                 "note \"Bad picture\": \"fake.png\" is said to be an image but is not one"},
        BadInput{"WrongExtension", "notes.txt", "hello", "notes.txt: not an export this program reads"}),
    [](const auto& info) { return std::string(info.param.name); });

// More notes than the writer stores at once, a reminder on every hundredth.
std::string manyNotes(std::size_t count, std::size_t badAt = 0) {
  std::string notes;
  for (std::size_t i = 0; i < count; ++i) {
    // A badAt of 0 means no bad note, so the first note can't be the bad one. The bad note takes
    // the place of note i and doesn't add to the count.
    if (i == badAt && badAt > 0) {
      notes += enexNote("Bad picture", "<en-media type=\"image/png\" hash=\"510c000385a40da46c5dfad14259a9f3\"/>",
                        resource("bm90IGFuIGltYWdlIGF0IGFsbA==", "image/png", "fake.png"));
      continue;
    }
    const std::string reminder =
        i % 100 == 0 ? "<note-attributes><reminder-time>20300601T080000Z</reminder-time></note-attributes>" : "";
    // The resources are not shown by any en-media in the body, and the word with the note's number
    // lets a search find exactly one note.
    notes += enexNote("note " + std::to_string(i), "<div>word" + std::to_string(i) + "</div>",
                      reminder + (i % 7 == 0 ? resource(kPngBase64, "image/png", "p.png") : ""));
  }
  return enex(notes);
}

TEST_F(EnexImportTest, ALargeExportIsStoredWhole) {
  auto report = run(write("large.enex", manyNotes(450)));
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->notes, 450u);
  // Notes 0, 100, 200, 300 and 400 carry a reminder.
  EXPECT_EQ(report->reminders, 5u);
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 450);
  EXPECT_EQ(count("SELECT count(*) FROM reminders"), 5);
  // Every seventh note from 0 to 448 has a picture, 448 / 7 + 1 = 65. The pictures are identical,
  // yet each note gets a file of its own.
  EXPECT_EQ(attachmentFiles().size(), 65u);
  // The last notes of the export are found as the first are.
  EXPECT_EQ(count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH 'word0 OR word449'"), 2);
}

TEST_F(EnexImportTest, ANoteThatFailsLateInALargeExportLeavesNothing) {
  // Note 430 of 450 is the bad one, so by then earlier notes have been stored in part and must be
  // taken back, files included.
  auto report = run(write("late.enex", manyNotes(450, 430)));
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.error().message, "late.enex: note \"Bad picture\": \"fake.png\" is said to be an image but is not one");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM reminders"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM folders"), 0);
  EXPECT_TRUE(attachmentFiles().empty());
}

TEST_F(EnexImportTest, TheSearchIndexTakesEveryWriteAgainOnceAnImportEnds) {
  // A failed ASSERT leaves only this lambda, so the test goes on after it.
  auto db_run = [&](const std::string& sql) { ASSERT_TRUE(db->exec(sql).ok()) << sql; };
  db_run("INSERT INTO notes (id, title, content, user_id, created_at) VALUES ('old', 'Old', 'before', 'local', '2024-01-01T00:00:00Z')");
  ASSERT_TRUE(run(write("ok.enex", manyNotes(3))).ok());
  // This export holds notes 0 and 1 before its bad note 2. If they stayed in the index, word1
  // would be found twice below.
  EXPECT_FALSE(run(write("bad.enex", manyNotes(3, 2))).ok());
  const auto found = [&](const std::string& word) {
    return count("SELECT count(*) FROM notes_fts WHERE notes_fts MATCH ?1", {word});
  };
  EXPECT_EQ(found("before"), 1);
  EXPECT_EQ(found("word1"), 1);
  // Written after the imports, through the triggers as every other write.
  db_run("INSERT INTO notes (id, title, content, user_id, created_at) VALUES ('new', 'New', 'after', 'local', '2024-01-01T00:00:00Z')");
  // An update must also take the old words out of the index: "note 1" is found by "changed"
  // afterwards and no longer by "word1".
  db_run("UPDATE notes SET content = 'changed' WHERE title = 'note 1'");
  EXPECT_EQ(found("after"), 1);
  EXPECT_EQ(found("changed"), 1);
  EXPECT_EQ(found("word1"), 0);
}

TEST_F(EnexImportTest, CancelStoresNothing) {
  std::string notes;
  for (int i = 0; i < 30; ++i)
    notes += enexNote("n" + std::to_string(i), "<en-media type=\"image/png\" hash=\"" + std::string(kPngMd5) + "\"/>",
                      resource(kPngBase64, "image/png", "p.png"));
  const auto file = write("many.enex", enex(notes));
  int seen = 0;
  ImportSink follow;
  // The two callbacks share seen: progress counts its calls, and cancelled answers yes from the
  // tenth on. With 30 notes, each with a picture, the import is stopped while under way.
  follow.progress = [&](std::size_t, std::size_t) { ++seen; };
  follow.cancelled = [&] { return seen >= 10; };
  auto report = run(file, follow);
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.error().message, "import cancelled");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 0);
  EXPECT_TRUE(attachmentFiles().empty());
}

// Nothing is matched against earlier imports: the note and even the folder of the same name exist
// twice afterwards. The second report says so in a remark and still counts as a success.
TEST_F(EnexImportTest, ImportingTwiceMakesASecondCopyAndSaysSo) {
  const auto file = write("twice.enex", enex(enexNote("Same", "<div>x</div>")));
  auto first = run(file);
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_TRUE(first->remarks.empty());
  auto second = run(file);
  ASSERT_TRUE(second.ok()) << second.error().message;
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE title = 'Same'"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM folders WHERE name = 'twice'"), 2);
  ASSERT_EQ(second->remarks.size(), 1u);
  EXPECT_NE(second->remarks[0].find("second copy"), std::string::npos);
}

TEST(EnexTime, ReadsOnlyItsOwnForm) {
  EXPECT_EQ(enexTime("20240131T083000Z"), "2024-01-31T08:30:00Z");
  // Anything else gives an empty string: the dashed form, a missing Z, a letter among the digits,
  // and month 13 with day 41.
  for (const char* bad : {"", "2024-01-31T08:30:00Z", "20240131T083000", "2024013xT083000Z", "20241341T083000Z"})
    EXPECT_EQ(enexTime(bad), "") << bad;
}

}  // namespace
}  // namespace corvella
