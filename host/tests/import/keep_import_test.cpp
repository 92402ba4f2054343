/*
 * Writes small JSON notes into a temporary Keep folder, imports the whole folder through
 * importNotes and reads the result back from the database and the attachments folder. The tests
 * first lay out their files with note() and write(), then call run() once. What is checked is the
 * stored markup, times and folders, and the report's remarks, losses and error messages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/base64.h"
#include "import/content_builder.h"
#include "import/import_notes.h"
#include "import_fixture.h"

namespace corvella {
namespace {

using Json = nlohmann::json;
using testing::ImportTest;

class KeepImportTest : public ImportTest {
 protected:
  // The base holds a plain, untitled note. Json::update replaces whole top-level keys, so a test
  // names just the fields it cares about and the rest keep these defaults.
  void note(const std::string& name, Json fields) {
    Json base{{"color", "DEFAULT"}, {"isTrashed", false}, {"isPinned", false}, {"isArchived", false},
              {"title", ""}, {"userEditedTimestampUsec", 1700000000000000}, {"createdTimestampUsec", 1690000000000000}};
    base.update(fields);
    write("Keep/" + name + ".json", base.dump());
  }
  // No format is passed, so importNotes has to recognise the folder by its content.
  Result<ImportReport> run() { return importNotes(*db, clock, {config.root() / "source" / "Keep", std::nullopt, ""}); }
};

TEST_F(KeepImportTest, TextListsLabelsPinsTimesAndImages) {
  note("Shopping", {{"title", "Shopping"},
                    {"isPinned", true},
                    {"listContent", Json::array({{{"text", "Milk"}, {"isChecked", false}}, {{"text", "Eggs"}, {"isChecked", true}}})},
                    {"labels", Json::array({{{"name", "home"}}})}});
  note("Idea", {{"title", "Idea"},
                {"textContent", "line one\nline <two>"},
                {"attachments", Json::array({{{"filePath", "pic.png"}, {"mimetype", "image/png"}}})}});
  write("Keep/pic.png", *decodeBase64(testing::kPngBase64));
  note("Old", {{"title", "Old"}, {"textContent", "archived"}, {"isArchived", true}});
  note("Gone", {{"title", "Gone"}, {"textContent", "trashed"}, {"isTrashed", true}});

  auto report = run();
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->source, "Google Keep");
  // Four notes are written, but the trashed one counts in the remark below and not here.
  EXPECT_EQ(report->notes, 3u);
  ASSERT_EQ(report->remarks.size(), 1u);
  EXPECT_EQ(report->remarks[0], "1 note in Keep's trash left out.");

  EXPECT_EQ(text("SELECT content FROM notes WHERE title = 'Shopping'"),
            checkboxMarkup(false) + "Milk\n" + checkboxMarkup(true) + "Eggs");
  EXPECT_EQ(text("SELECT pinned FROM notes WHERE title = 'Shopping'"), "1");
  // Keep's times are in microseconds: 1690000000000000 is 1690000000 seconds, which is this moment
  // in UTC.
  EXPECT_EQ(text("SELECT created_at FROM notes WHERE title = 'Shopping'"), "2023-07-22T04:26:40Z");
  EXPECT_EQ(text("SELECT updated_at FROM notes WHERE title = 'Shopping'"), "2023-11-14T22:13:20Z");
  const auto files = attachmentFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(text("SELECT content FROM notes WHERE title = 'Idea'"),
            "line one\nline &lt;two&gt;\n<img src=\"/attachments/" + files[0] + "\" style=\"max-width:100%;border-radius:8px;\">");
  EXPECT_EQ(text("SELECT f.name FROM notes n JOIN folders f ON f.id = n.folder_id WHERE n.title = 'Old'"), "Keep archive");
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE title = 'Gone'"), 0);
}

TEST_F(KeepImportTest, AnAttachmentNameThatLeavesTheFolderIsNotFollowed) {
  // The file does exist one level above Keep, where "../secret.png" leads. An empty attachments
  // folder therefore shows that the name was refused, not that the file was missing.
  write("secret.png", *decodeBase64(testing::kPngBase64));
  note("Sneaky", {{"title", "Sneaky"}, {"textContent", "x"},
                  {"attachments", Json::array({{{"filePath", "../secret.png"}, {"mimetype", "image/png"}}})}});
  auto report = run();
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_TRUE(attachmentFiles().empty());
  ASSERT_EQ(report->losses.size(), 1u);
  EXPECT_EQ(report->losses[0].what, "an attachment with no usable file name");
}

TEST_F(KeepImportTest, AFileThatIsNotAKeepNoteStopsTheImport) {
  // A valid note lies beside the bad file, so the zero count below shows that one bad file keeps
  // out the good ones too.
  note("Fine", {{"title", "Fine"}, {"textContent", "ok"}});
  write("Keep/zz.json", R"({"something": "else"})");
  auto report = run();
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.error().message, "zz.json: not a Google Keep note");
  EXPECT_EQ(count("SELECT count(*) FROM notes"), 0);
}

}  // namespace
}  // namespace corvella
