/*
 * Runs the command-line commands inside the test process, against an app with a real database, and
 * checks exit status, both output streams, stored notes and the events the shell recorded. Each
 * test hands arguments and a standard input text to one helper, which calls the dispatcher with
 * streams that write into strings. Files to import and export lie under the test's own root
 * folder, so one command's output can be the next one's input. Notes and events add up within a
 * test, which makes the order of the calls part of what is checked.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <regex>

#include "backup/backup_file.h"
#include "cli/cli_commands.h"
#include "core/data_dir.h"
#include "operations/operations.h"
#include "support/app_fixture.h"
#include "support/scoped_env.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The commands against a real database, their streams captured.
class CliCommandsTest : public testing::AppTest {
 protected:
  // The two streams are kept apart, because results belong on one and messages on the other, and
  // the tests check that neither leaks into the other.
  struct Outcome {
    int status;
    std::string out, err;
  };

  // Takes the arguments without a program name. The stream callbacks append to the local outcome
  // by reference, so they are valid only during the call, and the input callback hands over the
  // whole text at once, as if standard input had been read to its end.
  Outcome run(std::vector<std::string> args, std::string input = "") {
    Outcome outcome{};
    const CliStreams io{[&](std::string_view t) { outcome.out += t; },
                        [&](std::string_view t) { outcome.err += t; },
                        [&]() -> Result<std::string> { return input; }};
    outcome.status = runCliCommand(app, args, io);
    return outcome;
  }

  // Counts every row, also those marked as deleted, since the query has no filter.
  std::int64_t notes() { return app.db()->scalar("SELECT count(*) FROM notes").value(); }
  fs::path file(const std::string& name) { return config.root() / name; }
};

TEST_F(CliCommandsTest, EachCommandDoesItsWorkAndAnswersZero) {
  // The blanks around the text and the final newline must not be stored: the title below is "Buy
  // milk" and the exported file ends right after "eggs".
  auto made = run({"new-note"}, "  Buy milk\nand eggs  \n");
  EXPECT_EQ(made.status, kExitOk) << made.err;
  EXPECT_EQ(eventNames(), std::vector<std::string>{"notes-changed"});

  // Search prints one JSON object per line, so one newline means one hit. The term "egg" has to
  // find "eggs".
  auto found = run({"search", "milk", "egg"});
  EXPECT_EQ(found.status, kExitOk);
  ASSERT_EQ(std::count(found.out.begin(), found.out.end(), '\n'), 1) << found.out;
  EXPECT_EQ(Json::parse(found.out)["title"], "Buy milk");
  EXPECT_EQ(run({"search", "nothing"}).out, "");

  EXPECT_EQ(run({"export-backup", file("b.json").string()}).status, kExitOk);
  auto backup = parseBackupFile(readFile(file("b.json")).value());
  ASSERT_TRUE(backup.ok());

  // Neither md nor out exists yet, so the export has to create the whole path.
  EXPECT_EQ(run({"export-markdown", file("md/out").string()}).status, kExitOk);
  EXPECT_EQ(readFile(file("md/out/Buy milk.md")).value(), "Buy milk\nand eggs");

  // With the table emptied, the count after the import can come only from the backup. Clearing the
  // events leaves just those of the two imports for the last check.
  ASSERT_TRUE(app.db()->run("DELETE FROM notes").ok());
  shell.events.clear();
  auto imported = run({"import-backup", file("b.json").string()});
  EXPECT_EQ(imported.status, kExitOk) << imported.err;
  // The back reference asks for a progress line whose two numbers are equal, that is, the finished
  // one. The newline in the pattern keeps "records: 1 of 12" from matching on its first digit.
  EXPECT_TRUE(std::regex_search(imported.err, std::regex(R"(records: (\d+) of \1\n)")))
      << "progress: " << imported.err;
  EXPECT_EQ(notes(), 1);

  // The Markdown file holds the same text as the note just restored, yet it is added as a second
  // note and not merged with it.
  auto markdown = run({"import-markdown", file("md/out").string()});
  EXPECT_EQ(markdown.status, kExitOk) << markdown.err;
  EXPECT_EQ(notes(), 2);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"data-imported", "data-imported"}));
}

TEST_F(CliCommandsTest, ImportPrintsItsReportAndPutsTheNotesWhereAsked) {
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the import reads it.
  std::ofstream(file("Trip.enex")) << R"(<?xml version="1.0" encoding="UTF-8"?><en-export><note><title>Day one</title>)"
                                      R"(<content><![CDATA[<en-note><div>Sea</div><en-crypt>x</en-crypt></en-note>]]></content>)"
                                      R"(</note></en-export>)";
  auto imported = run({"import", file("Trip.enex").string(), "--into", "Travel"});
  ASSERT_EQ(imported.status, kExitOk) << imported.err;
  const Json report = Json::parse(imported.out);
  EXPECT_EQ(report["notes"], 1);
  EXPECT_EQ(report["folders"], 2);
  // The en-crypt element cannot be carried over, so it appears as a loss in the report, and the
  // summary on the error stream counts the same single item.
  EXPECT_EQ(report["losses"][0]["what"], "an encrypted section");
  EXPECT_NE(imported.err.find("imported 1 notes from Evernote; 1 things left out"), std::string::npos) << imported.err;
  EXPECT_EQ(notes(), 1);
  // Only the last event is compared, because an import also sends progress events before it.
  EXPECT_EQ(eventNames().back(), "data-imported");
}

TEST_F(CliCommandsTest, ALongImportTellsEachWholePercentOnce) {
  // A reader reports after every note; 600 notes must not be 600 events for the window.
  std::ofstream out(file("Many.enex"));
  out << R"(<?xml version="1.0" encoding="UTF-8"?><en-export>)";
  // At 600 notes one percent is six notes, so reporting after each note would repeat each percent
  // about six times.
  for (int i = 0; i < 600; ++i)
    out << "<note><title>n" << i << "</title><content><![CDATA[<en-note><div>text " << i
        << "</div></en-note>]]></content></note>\n";
  out << "</en-export>";
  // Closed by hand because the stream lives to the end of the test; otherwise the tail of the file
  // could still be in its buffer during the import.
  out.close();
  auto imported = run({"import", file("Many.enex").string()});
  ASSERT_EQ(imported.status, kExitOk) << imported.err;
  std::vector<std::size_t> percents;
  // The finished event is skipped, since it would tell the last percent again. The division rounds
  // down: 299 of 600 gives 49.
  for (const auto& payload : shell.payloadsOf("exchange-progress"))
    if (!payload["finished"].get<bool>())
      percents.push_back(payload["done"].get<std::size_t>() * 100 / payload["total"].get<std::size_t>());
  ASSERT_FALSE(percents.empty());
  // The whole percents from 0 to 100 are 101 values.
  EXPECT_LE(percents.size(), 101u);
  EXPECT_EQ(percents.back(), 100u);
  // This compares neighbours only, which finds every repeat as long as the progress never goes
  // backwards.
  EXPECT_TRUE(std::adjacent_find(percents.begin(), percents.end()) == percents.end()) << "a percent told twice";
  std::size_t lines = 0;
  // Counts the progress lines on the error stream. The closing "imported ..." line does not match,
  // as it has no colon after "import".
  for (auto at = imported.err.find("import: "); at != std::string::npos; at = imported.err.find("import: ", at + 1)) ++lines;
  EXPECT_EQ(lines, percents.size());
}

TEST_F(CliCommandsTest, FailuresAreReportedWithTheirStatusAndChangeNothing) {
  // One stored note is the baseline for all cases: a count other than 1 afterwards means that a
  // failed command added or removed something.
  ASSERT_EQ(run({"new-note"}, "Kept").status, kExitOk);
  // Well-formed JSON, but "folders" is a number, so it is the content and not the syntax that gets
  // it refused. The import cases below use the same file as an export of no known kind.
  std::ofstream(file("bad.json")) << R"({"tables": {"notes": [{"id": "x"}], "folders": 3}})";
  // The error is a part of the expected text, not all of it, because several messages go on with a
  // path or a system error.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string error;
  };
  // The usage status is for a command line that cannot be run, such as an unknown command or a
  // wrong number of arguments. The failed status is for one that was understood but could not do
  // its work, and that includes an unknown name after --from. In the last case --into takes "Old"
  // as its value, which leaves no file to import.
  const Case cases[] = {
      {{"import-backup", file("bad.json").string()}, "", kExitFailed, "import failed: not a valid backup file"},
      {{"import-backup", file("missing.json").string()}, "", kExitFailed, "import failed: open "},
      {{"import-markdown", file("missing").string()}, "", kExitFailed, "import failed: "},
      {{"export-backup", file("no/such/folder/b.json").string()}, "", kExitFailed, "export failed: "},
      {{"new-note"}, " \n\t", kExitFailed, "new-note: empty note"},
      {{"search"}, "", kExitUsage, "wrong number of arguments"},
      {{"import-backup"}, "", kExitUsage, "wrong number of arguments"},
      {{"new-note", "extra"}, "", kExitUsage, "wrong number of arguments"},
      {{"frobnicate"}, "", kExitUsage, "unknown command frobnicate"},
      {{"sync"}, "", kExitFailed, "sync: Sync is not set up on this machine"},
      {{"sync-status", "extra"}, "", kExitUsage, "wrong number of arguments"},
      {{"import", file("bad.json").string()}, "", kExitFailed, "import: bad.json: not an export this program reads"},
      {{"import", file("bad.json").string(), "--from", "word"}, "", kExitFailed, "unknown source \"word\""},
      {{"import", "--into", "Old"}, "", kExitUsage, "which file or folder?"},
  };
  for (const auto& c : cases) {
    auto outcome = run(c.args, c.input);
    EXPECT_EQ(outcome.status, c.status) << c.args[0] << ": " << outcome.err;
    EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(notes(), 1) << c.args[0];
  }
}

TEST_F(CliCommandsTest, SyncSendsThroughTheFolderAndPrintsItsStatus) {
  // Asking for the status before sync is set up is no error: it exits with zero and says so in the
  // JSON, whereas the sync command itself fails in that state.
  auto status = run({"sync-status"});
  ASSERT_EQ(status.status, kExitOk);
  EXPECT_EQ(Json::parse(status.out)["enabled"], false);

  fs::create_directories(file("shared"));
  ASSERT_TRUE(callOperation(app, "StartSync", {file("shared").string(), "laptop"}).ok());
  ASSERT_EQ(run({"new-note"}, "Travels").status, kExitOk);
  auto synced = run({"sync"});
  EXPECT_EQ(synced.status, kExitOk) << synced.err;
  // No other machine writes to this folder, so there is nothing to apply.
  EXPECT_EQ(synced.err, "sent 2 and applied 0 change files (0 changes)\n");
  auto after = Json::parse(run({"sync-status"}).out);
  EXPECT_EQ(after["enabled"], true);
  EXPECT_EQ(after["machineName"], "laptop");
  EXPECT_EQ(after["waiting"], 0);
}

// The passphrase comes on standard input; the status says encrypted and unlocked.
TEST_F(CliCommandsTest, SyncUnlockReadsThePassphraseFromStandardInput) {
  // No secret service for this test: the key goes to the data folder's file.
  testing::ScopedEnv fileOnly("CORVELLA_NO_SECRET_SERVICE", "1");
  fs::create_directories(file("shared"));
  ASSERT_TRUE(callOperation(app, "StartSync", {file("shared").string(), "laptop"}).ok());
  auto plain = Json::parse(run({"sync-status"}).out);
  EXPECT_EQ(plain["encryption"]["enabled"], false);
  // A folder without encryption has nothing to unlock, so even the passphrase that will be right
  // later is refused.
  EXPECT_EQ(run({"sync-unlock"}, "walnut orchard 1987\n").err,
            "corvella: sync-unlock: This sync folder is not encrypted\n");

  auto encrypted = callOperation(app, "EncryptSyncFolder", {"walnut orchard 1987", "walnut orchard 1987"});
  ASSERT_TRUE(encrypted.ok()) << encrypted.error().message;
  EXPECT_TRUE(fs::exists(file("shared") / "corvella" / "key.json"));
  // Differs from the right passphrase in its last digit only.
  auto wrong = run({"sync-unlock"}, "walnut orchard 1988\n");
  EXPECT_EQ(wrong.status, kExitFailed);
  EXPECT_EQ(wrong.err, "corvella: sync-unlock: That passphrase does not open this sync folder\n");
  EXPECT_EQ(run({"sync-unlock"}, "").status, kExitFailed);
  // The line ending is not part of the passphrase, also when it is a carriage return and a
  // newline.
  auto right = run({"sync-unlock"}, "walnut orchard 1987\r\n");
  EXPECT_EQ(right.status, kExitOk) << right.err;
  // The text names the place of the key, so it depends on the variable set at the top of the test.
  EXPECT_EQ(right.err, "the sync folder is unlocked; its key is kept in a file in the data folder\n");
  auto status = Json::parse(run({"sync-status"}).out);
  EXPECT_EQ(status["encryption"]["enabled"], true);
  EXPECT_EQ(status["encryption"]["unlocked"], true);
}

// Another process holding the write lock past the busy timeout.
TEST_F(CliCommandsTest, ABusyDatabaseHasItsOwnStatus) {
  // A second connection to the same file stands in for the other process. BEGIN IMMEDIATE takes
  // the write lock at once, without writing anything, so the command can only wait until its
  // timeout ends.
  auto other = Database::open(config.dataDir() / "corvella.db");
  ASSERT_TRUE(other.ok());
  ASSERT_TRUE((*other)->exec("BEGIN IMMEDIATE").ok());
  auto outcome = run({"new-note"}, "Waits");
  EXPECT_EQ(outcome.status, kExitBusy) << outcome.err;
  EXPECT_NE(outcome.err.find("database is locked"), std::string::npos) << outcome.err;
  ASSERT_TRUE((*other)->exec("ROLLBACK").ok());
}

// Failures a user would otherwise take for success: each is reported with a
// clear text and exit 1, and leaves the notes as they were.
TEST_F(CliCommandsTest, AnExportThatWritesNoFileFails) {
  ASSERT_EQ(run({"new-note"}, "Buy milk").status, kExitOk);
  // A folder where the note's file would go: no user, root included, can write it.
  fs::create_directories(file("out") / "Buy milk.md");
  auto exported = run({"export-markdown", file("out").string()});
  EXPECT_EQ(exported.status, kExitFailed) << exported.err;
  EXPECT_NE(exported.err.find("Buy milk.md"), std::string::npos) << exported.err;
  // The blocked note is the only one, so nothing was exported, and a summary counting zero notes
  // would read like success.
  EXPECT_EQ(exported.err.find("exported 0 notes"), std::string::npos) << exported.err;
}

TEST_F(CliCommandsTest, ExportVaultWritesTheNotesAndSaysWhatWasLeftOut) {
  ASSERT_EQ(run({"new-note"}, "Buy milk").status, kExitOk);
  ASSERT_EQ(run({"new-note"}, "Old idea").status, kExitOk);
  // Sets the trash mark directly in the table: the row stays, and the export has to skip it and
  // count it in its second line.
  ASSERT_TRUE(app.db()->run("UPDATE notes SET is_deleted = 1 WHERE title = 'Old idea'").ok());
  auto exported = run({"export-vault", file("vault").string()});
  EXPECT_EQ(exported.status, kExitOk) << exported.err;
  EXPECT_EQ(exported.err, "exported 1 note, 0 folders and 0 attachments to " + file("vault").string() +
                              "\nleft out 1 note in the trash\n");
  EXPECT_TRUE(readFile(file("vault/Buy milk.md")).value().starts_with("---\ntitle: \"Buy milk\"\n"));
  EXPECT_FALSE(fs::exists(file("vault/Old idea.md")));

  // Once more into the same folder: nothing of the first export is replaced.
  auto again = run({"export-vault", file("vault").string()});
  EXPECT_EQ(again.status, kExitFailed);
  EXPECT_NE(again.err.find("not empty"), std::string::npos) << again.err;
  EXPECT_EQ(run({"export-vault"}).status, kExitUsage);
}

TEST_F(CliCommandsTest, AnImportWhoseCommitFailsIsAFailure) {
  fs::create_directories(file("in"));
  for (const char* name : {"a.md", "b.md"})
    ASSERT_TRUE(writeFile(file("in") / name, "text", fs::perms(0600)).ok());
  // As on a full disk: no file of this process may grow past 4 KiB for the import.
  rlimit before{};
  // The old limit is kept for putting it back. Only the soft limit is lowered, because a process
  // without privileges could not raise a lowered hard limit again.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the import can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto imported = run({"import-markdown", file("in").string()});
  ::setrlimit(RLIMIT_FSIZE, &before);
  // The limit and the signal handling apply to the whole process, so both are restored before any
  // check: an ASSERT that failed earlier would leave them in force for later tests.
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(imported.status, kExitFailed) << imported.err;
  EXPECT_NE(imported.err.find("import failed: store notes: "), std::string::npos) << imported.err;
  EXPECT_EQ(imported.err.find("imported 0 notes"), std::string::npos) << imported.err;
  // Nothing of the import may remain, not even one of its two notes.
  EXPECT_EQ(notes(), 0);
}

}  // namespace
}  // namespace corvella
