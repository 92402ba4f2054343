/*
 * Writes small Markdown vaults to the source folder, imports them and checks the stored notes
 * through SQL. The fixture finds notes by title, so titles have to be unique within a test, and a
 * title from the front matter replaces the file name. The vault tests cover links, tags, folders
 * and pictures, then paths that lead outside the vault, then front matter that cannot be read. The
 * last test calls the tag scanner directly, without a database.
 */
#include <gtest/gtest.h>

#include "core/base64.h"
#include "import/content_builder.h"
#include "import/import_notes.h"
#include "import/vault_reader.h"
#include "import_fixture.h"

namespace corvella {
namespace {

using testing::ImportTest;

class VaultImportTest : public ImportTest {
 protected:
  // Gives no format, so the import has to recognise the vault by itself; the source name in the
  // report shows that it did.
  Result<ImportReport> run() { return importNotes(*db, clock, {config.root() / "source" / "vault", std::nullopt, ""}); }
  std::string contentOf(const std::string& title) { return text("SELECT content FROM notes WHERE title = ?1", {title}); }
  std::string idOf(const std::string& title) { return text("SELECT id FROM notes WHERE title = ?1", {title}); }
};

// Three notes that reach each other and one picture in different ways: by path, by bare name, by
// Markdown link and by embed. The note in the .obsidian folder must not be imported.
TEST_F(VaultImportTest, FoldersFrontMatterLinksFilesAndTags) {
  write("vault/.obsidian/app.json", "{}");
  write("vault/.obsidian/hidden.md", "never a note");
  write("vault/Home.md",
        "---\ntitle: Start here\ntags: [work, Plans]\ncreated: 2024-03-01T10:00:00Z\nupdated: 2024-03-02\n---\n"
        "# Welcome\n\nSee [[Projects/Alpha|the alpha]], [[Beta#Risks]] and [notes](Projects/Alpha.md).\n"
        "Also [[Nowhere]].\n\n- [ ] call\n- [x] write #todo\n\n![[pic.png]]\n\n```\n#not-a-tag\n```\n");
  write("vault/Projects/Alpha.md", "Alpha body with **bold** and a ![diagram](../assets/pic.png)\n");
  // Lies four folders deep and is linked from Home by its bare name alone.
  write("vault/Projects/Deep/er/still/Beta.md", "---\naliases: [B]\n---\n| a | b |\n|---|---|\n| 1 | 2 |\n");
  write("vault/assets/pic.png", *decodeBase64(testing::kPngBase64));

  auto report = run();
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(report->source, "Markdown vault");
  EXPECT_EQ(report->notes, 3u);
  EXPECT_EQ(count("SELECT count(*) FROM notes WHERE title = 'hidden'"), 0);

  // Ids are given out during the import, so the expected links can be put together only now.
  const std::string alpha = idOf("Alpha"), beta = idOf("Beta");
  // The picture is stored once for each note that holds it; either copy's name may sort first.
  const auto files = attachmentFiles();
  ASSERT_EQ(files.size(), 2u);
  const std::string picture = contentOf("Start here").find(files[0]) != std::string::npos ? files[0] : files[1];
  // The heading part of the link to Beta stays in its label but not in its target. The line break
  // before "Also" becomes a space, and the link to Nowhere keeps only its words.
  EXPECT_EQ(contentOf("Start here"),
            "<h1>Welcome</h1>\nSee <a href=\"/dashboard?note=" + alpha + "\">the alpha</a>, <a href=\"/dashboard?note=" + beta +
                "\">Beta#Risks</a> and <a href=\"/dashboard?note=" + alpha + "\">notes</a>. Also Nowhere.\n" +
                checkboxMarkup(false) + "call\n" + checkboxMarkup(true) + "write #todo\n" + "<img src=\"/attachments/" +
                picture + "\" style=\"max-width:100%;border-radius:8px;\"><pre>#not-a-tag\n</pre>");
  // Tags from the front matter come first, then those found in the text. The one inside the fenced
  // block is not taken.
  EXPECT_EQ(text("SELECT tags FROM notes WHERE title = 'Start here'"), R"(["work","Plans","todo"])");
  EXPECT_EQ(text("SELECT created_at FROM notes WHERE title = 'Start here'"), "2024-03-01T10:00:00Z");
  // A date without a time becomes midnight UTC.
  EXPECT_EQ(text("SELECT updated_at FROM notes WHERE title = 'Start here'"), "2024-03-02T00:00:00Z");

  // One file, linked from two notes, is stored once for each note that holds it.
  EXPECT_EQ(report->attachments, 2u);
  EXPECT_NE(contentOf("Alpha").find("<b>bold</b>"), std::string::npos);

  // Three levels of folders; deeper ones join the third: Projects > Deep > "er / still".
  EXPECT_EQ(text("SELECT f.name FROM notes n JOIN folders f ON f.id = n.folder_id WHERE n.title = 'Beta'"),
            "er / still");
  EXPECT_EQ(text("SELECT p.name FROM notes n JOIN folders f ON f.id = n.folder_id JOIN folders p ON p.id = f.parent_id "
                 "WHERE n.title = 'Beta'"),
            "Deep");
  EXPECT_EQ(text("SELECT f.name FROM notes n JOIN folders f ON f.id = n.folder_id WHERE n.title = 'Alpha'"), "Projects");
  EXPECT_NE(contentOf("Beta").find("<table"), std::string::npos);

  std::vector<std::string> lost;
  for (const auto& loss : report->losses) lost.push_back(loss.note + ": " + loss.what);
  // The exact list also shows that nothing else was reported, such as the skipped .obsidian
  // folder.
  EXPECT_EQ(lost, (std::vector<std::string>{"Start here: a link to \"Nowhere\", which the import does not hold, kept as text",
                                            "Beta: folders deeper than three levels, joined into the third"}));
}

// The picture exists one level above the vault, so it is its place, not its absence, that keeps it
// out. Both links are reduced to their labels.
TEST_F(VaultImportTest, NoFileOutsideTheVaultIsRead) {
  write("secret.png", *decodeBase64(testing::kPngBase64));
  write("vault/Note.md", "![x](../secret.png) and [out](../../etc/passwd.md)\n");
  auto report = run();
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_TRUE(attachmentFiles().empty());
  EXPECT_EQ(contentOf("Note"), "x and out");
}

// The broken block is removed from the content rather than kept as text, the file name serves as
// title, and the loss is reported once.
TEST_F(VaultImportTest, DamagedFrontMatterKeepsTheNote) {
  write("vault/Odd.md", "---\ntags: [unclosed\n---\nbody\n");
  auto report = run();
  ASSERT_TRUE(report.ok()) << report.error().message;
  EXPECT_EQ(contentOf("Odd"), "body");
  ASSERT_EQ(report->losses.size(), 1u);
  EXPECT_EQ(report->losses[0].what, "front matter that could not be read");
}

// A tag needs a "#" that does not follow a letter and a name that is not all digits, so
// "not#three" and "#5" fall out while "5a" stays. Code spans, indented lines and fenced blocks are
// skipped, and "#after" shows that scanning resumes after the fence.
TEST(InlineTags, OutsideCodeOnly) {
  EXPECT_EQ(inlineTags("#one and #two/sub, not#three, `#four`, #5 but #5a\n# Heading\n    #indented\n```\n#fenced\n```\n#after"),
            (std::vector<std::string>{"one", "two/sub", "5a", "after"}));
}

}  // namespace
}  // namespace corvella
