/*
 * Calls host operations by name with JSON arguments, as the UI does, and checks answers and error
 * texts. Two tests compare the operation table with a fixed list and with the UI's TypeScript
 * source, and one checks which operations answer while the app is locked. The rest go through
 * results, image storage and the form in which rows travel. The last test calls an operation
 * before the database exists and expects it to wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "support/app_fixture.h"
#include "core/data_dir.h"
#include "operations/operations.h"
#include "support/temp_config.h"

namespace corvella {
namespace {

using nlohmann::json;
using testing::AppTest;

class OperationsTest : public AppTest {
 protected:
  // A braced list of plain values becomes a JSON array, so {"notes", ""} means two arguments. A
  // list made of pairs that start with text becomes an object instead, as in the expected answer
  // of CheckSpelling.
  Result<json> call(const std::string& op, json args) { return callOperation(app, op, args); }
};

// The table holds the UI's bound operations and nothing more: a name missing
// here is an operation the UI cannot call, an extra one a door nobody asked for.
TEST(OperationTable, HoldsExactlyTheBoundOperations) {
  std::vector<std::string> names = operationNames();
  std::sort(names.begin(), names.end());
  // Has to stay in byte order, where capitals come before small letters: "DBUpsert" stands before
  // "DownloadImage". A name that is in the table twice fails the comparison too.
  const std::vector<std::string> bound = {
      "CancelImport", "ChangeSyncPassphrase", "CheckAppLockPassword", "CheckSpelling", "CheckUpdate", "ChooseSyncFolder", "CloseReminderAlert", "CompleteReminder",
      "CreateQuickNote", "DBBatch", "DBDelete", "DBInsert", "DBSelect", "DBUpdate", "DBUpsert",
      "DownloadImage", "EncryptSyncFolder",
      "ExportBackupDialog", "ExportBoardDialog", "ExportMarkdownDialog", "GetClipboardText",
      "GetClipperStatus", "GetClipperToken", "GetSyncStatus", "GetVersion", "HasAppLock", "HideWindow", "ImportBackupDialog",
      "ImportBoardDialog", "ImportMarkdownDialog", "ImportNotesDialog", "ImportNotesPath", "InsertImageDialog", "IsAutostartEnabled", "LockNow", "MatchNotes", "OpenURL",
      "PasteClipboardImage",
      "RestoreFullWindow", "SaveAttachment", "SearchNotes", "SearchTasks", "SetAppLockPassword",
      "SetAutostart", "SetSyncMachineName", "ShowQuickCapture", "SnoozeReminder", "StartSync",
      "StopSync", "StoreImageFile", "SyncNow", "UnlockSyncFolder"};
  EXPECT_EQ(names, bound);
}

// The UI's typed list (`App` in services/host/operations.ts) names exactly the
// host's operations: a call the UI types is one the host answers, and back.
TEST(OperationTable, MatchesTheUisTypedList) {
  // The path comes from a macro set outside the code, and a file that cannot be read fails the
  // test instead of passing with an empty list.
  auto source = readFile(CORVELLA_UI_OPERATIONS);
  ASSERT_TRUE(source.ok()) << source.error().message;
  const std::string& text = *source;
  const auto begin = text.find("export const App = {");
  ASSERT_NE(begin, std::string::npos);
  const auto end = text.find("\n} as const;", begin);
  ASSERT_NE(end, std::string::npos);
  // Matches names that start a line after exactly two spaces, so deeper nested keys are passed
  // over. Names are letters only; one with a digit would not be found.
  const std::regex member(R"(\n  ([A-Z][A-Za-z]+): )");
  std::vector<std::string> typed;
  // Needs a variable of its own, because the regex iterator keeps pointing into the string while
  // the loop runs.
  const std::string list = text.substr(begin, end - begin);
  for (auto it = std::sregex_iterator(list.begin(), list.end(), member); it != std::sregex_iterator(); ++it)
    typed.push_back((*it)[1]);
  std::sort(typed.begin(), typed.end());
  std::vector<std::string> names = operationNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(typed, names);
}

// Only what the lock screen, the reminder alert above it, the update notice
// and the window need answers while the lock holds; every other row is refused.
TEST_F(OperationsTest, OnlyTheRowsMarkedOpenAnswerWhileTheLockHolds) {
  std::vector<std::string> open = operationsOpenWhileLocked();
  // Needed for the comparison and also for the binary search further down.
  std::sort(open.begin(), open.end());
  EXPECT_EQ(open, (std::vector<std::string>{"CheckAppLockPassword", "CheckUpdate", "CloseReminderAlert",
                                            "CompleteReminder", "GetVersion", "HasAppLock", "HideWindow",
                                            "OpenURL", "RestoreFullWindow", "SnoozeReminder"}));
  ASSERT_TRUE(call("SetAppLockPassword", {"", "pw"}).ok());
  // Locks the app directly. The right password, given at the end of the test, is what opens it
  // again.
  app.lockOpened = false;
  for (const auto& name : operationNames()) {
    if (std::binary_search(open.begin(), open.end(), name)) continue;
    // Called without arguments on purpose: an operation that wants some still answers "app is
    // locked", which shows that the lock is checked before the arguments.
    auto answer = call(name, json::array());
    ASSERT_FALSE(answer.ok()) << name;
    EXPECT_EQ(answer.error().message, "app is locked") << name;
  }
  EXPECT_EQ(call("GetVersion", json::array()).value(), "1.0.0");
  // Has to come before the DBSelect below, which is refused until the password has been accepted.
  EXPECT_EQ(call("CheckAppLockPassword", {"pw"}).value(), true);
  EXPECT_TRUE(call("DBSelect", {"tasks", ""}).ok()) << "the right password opens the rest";
}

TEST_F(OperationsTest, ResultsAndErrorsPassThroughUnchanged) {
  // An empty error means the call must succeed with the given result; otherwise the error must
  // match word for word and the result is not looked at.
  struct Case {
    const char* op;
    json args;
    json result;          // when error is empty
    std::string error;
  };
  // Argument numbers in errors count from 1, and operation names are case-sensitive. Rows travel
  // as text, so an empty table answers the string "[]" and not an empty array. The three
  // EncryptSyncFolder rows show the order of its checks: length first, then whether the two
  // passphrases agree, then whether sync is set up, which it is not in any of them.
  const Case cases[] = {
      {"GetVersion", json::array(), "1.0.0", ""},
      {"DBDelete", {"notes", ""}, nullptr, "refusing to delete from notes without filters"},
      {"DBSelect", {"nope", ""}, nullptr, "unknown table: nope"},
      {"DBSelect", {"tasks", ""}, "[]", ""},
      {"SearchNotes", {"  "}, "[]", ""},
      {"MatchNotes", {"[]"}, R"({"hits":[],"unsure":[]})", ""},
      {"MatchNotes", {"milk"}, nullptr, "MatchNotes: argument 1 must be a JSON array of words"},
      {"MatchNotes", {"[1]"}, nullptr, "MatchNotes: argument 1 must be a JSON array of words"},
      {"CreateQuickNote", {" "}, nullptr, "empty note"},
      {"GetClipboardText", json::array(), "clip", ""},
      {"OpenURL", {"javascript:x"}, nullptr, ""},
      {"Launch", json::array(), nullptr, "unknown operation: Launch"},
      {"dbselect", {"notes", ""}, nullptr, "unknown operation: dbselect"},
      {"DBSelect", {"notes"}, nullptr, "DBSelect: argument 2 must be text"},
      {"DBSelect", {"notes", 5}, nullptr, "DBSelect: argument 2 must be text"},
      {"SetAutostart", {"yes"}, nullptr, "SetAutostart: argument 1 must be a boolean"},
      {"SnoozeReminder", {"r", 2.5}, nullptr, "SnoozeReminder: argument 2 must be an integer"},
      {"SnoozeReminder", {"r", 5}, nullptr, ""},
      {"DBInsert", json::object(), nullptr, "DBInsert: argument 1 must be text"},
      {"DBBatch", {"[]"}, "[]", ""},
      {"SyncNow", json::array(), nullptr, "Sync is not set up on this machine"},
      {"StartSync", {"/no/such/folder", "laptop"}, nullptr, "The sync folder is missing: /no/such/folder"},
      {"SetSyncMachineName", {"  "}, nullptr, "Give this machine a name"},
      {"EncryptSyncFolder", {"short", "short"}, nullptr, "The passphrase needs at least 10 characters"},
      {"EncryptSyncFolder", {"long enough 1", "long enough 2"}, nullptr, "The two passphrases differ"},
      {"EncryptSyncFolder", {"long enough 1", "long enough 1"}, nullptr,
       "Set up sync before encrypting its folder"},
      {"UnlockSyncFolder", {"a passphrase"}, nullptr, "Sync is not set up on this machine"},
      {"ChangeSyncPassphrase", {"old passphrase", "short", "short"}, nullptr,
       "The passphrase needs at least 10 characters"},
      {"DBBatch", {7}, nullptr, "DBBatch: argument 1 must be text"},
      {"CheckSpelling", {""}, {{"misspelled", false}, {"suggestions", json::array()}}, ""},
      {"CheckSpelling", {3}, nullptr, "CheckSpelling: argument 1 must be text"},
      {"DownloadImage", {"file:///etc/passwd"}, nullptr,
       "download image: only http and https addresses can be downloaded"},
  };
  for (const auto& c : cases) {
    auto result = call(c.op, c.args);
    if (c.error.empty()) {
      ASSERT_TRUE(result.ok()) << c.op << ": " << result.error().message;
      EXPECT_EQ(*result, c.result) << c.op;
    } else {
      ASSERT_FALSE(result.ok()) << c.op;
      EXPECT_EQ(result.error().message, c.error) << c.op;
    }
  }
}

// Both ways in store the image's own bytes as an attachment and answer its path;
// nothing on the clipboard and a cancelled dialog answer "".
TEST_F(OperationsTest, ClipboardAndDialogImagesAreStoredAsAttachments) {
  // The length is given because the bytes hold zeros; without it the string would end after the
  // first 8 of its 16 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // Cuts off "/attachments/", which is 13 characters long, and reads the file of the remaining
  // name.
  const auto storedBytes = [](const json& path) {
    return readFile(*dataDir() / "attachments" / path.get<std::string>().substr(13));
  };
  // Nothing has been put on the fake clipboard yet, and that is an empty answer, not an error.
  auto empty = call("PasteClipboardImage", json::array());
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(*empty, "");

  shell.clipboardPng = png;
  auto pasted = call("PasteClipboardImage", json::array());
  ASSERT_TRUE(pasted.ok()) << pasted.error().message;
  ASSERT_TRUE(pasted->get<std::string>().starts_with("/attachments/")) << *pasted;
  EXPECT_TRUE(pasted->get<std::string>().ends_with(".png"));
  EXPECT_EQ(*storedBytes(*pasted), png);

  // A clipboard that fails differs from an empty one: the error comes through with the operation's
  // own prefix.
  shell.clipboardPng = Error{"read clipboard: quitting"};
  auto failed = call("PasteClipboardImage", json::array());
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "paste image: read clipboard: quitting");

  auto cancelled = call("InsertImageDialog", json::array());
  ASSERT_TRUE(cancelled.ok());
  EXPECT_EQ(*cancelled, "");
  // Shows that the empty answer came from a dialog that was opened and not from a call that did
  // nothing.
  EXPECT_EQ(shell.takeCalls().back(), "openFileDialog");

  // Writes a file into the data folder and returns its full path, which then serves as the user's
  // choice in the dialog.
  const auto source = [&](const char* name, const std::string& bytes) {
    const auto file = *dataDir() / name;
    EXPECT_TRUE(writeFile(file, bytes, std::filesystem::perms(0600)).ok());
    return file.string();
  };
  shell.dialogAnswer = source("shot.png", png);
  auto chosen = call("InsertImageDialog", json::array());
  ASSERT_TRUE(chosen.ok()) << chosen.error().message;
  EXPECT_EQ(*storedBytes(*chosen), png);

  // The dialog accepts a file of another kind, so the refusal has to come from looking at its
  // bytes.
  shell.dialogAnswer = source("notes.txt", "not a picture");
  auto refused = call("InsertImageDialog", json::array());
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message,
            "insert image: the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image");
}

// A dropped file is stored by what its bytes are, whatever its name says.
TEST_F(OperationsTest, DroppedImageFilesAreStoredByTheirBytes) {
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  const auto source = [&](const char* name, const std::string& bytes) {
    const auto file = *dataDir() / name;
    EXPECT_TRUE(writeFile(file, bytes, std::filesystem::perms(0600)).ok());
    return file.string();
  };
  // PNG bytes under a .jpg name, so the stored name has to end in .png.
  auto stored = call("StoreImageFile", {source("coast.jpg", png)});
  ASSERT_TRUE(stored.ok()) << stored.error().message;
  ASSERT_TRUE(stored->get<std::string>().starts_with("/attachments/")) << *stored;
  EXPECT_TRUE(stored->get<std::string>().ends_with(".png")) << *stored;
  EXPECT_EQ(*readFile(*dataDir() / "attachments" / stored->get<std::string>().substr(13)), png);

  struct Refusal {
    std::string path;
    std::string error;
  };
  // The files are written while this array is built, so they exist before the loop starts. The SVG
  // is refused although its name ends in .png. The huge file is a valid start plus 25 * 1024 *
  // 1024 zeros, which puts it 16 bytes over the limit. The last path is relative and is refused
  // for that.
  const Refusal refusals[] = {
      {source("coast.svg.png", "<svg xmlns='http://www.w3.org/2000/svg'/>"),
       "store image: the file is not a PNG, JPEG, GIF, WebP, AVIF, BMP or ICO image"},
      {source("huge.png", png + std::string(25 * 1024 * 1024, '\0')),
       "store image: the image is larger than 25 MB"},
      {(*dataDir() / "gone.png").string(), "store image: read gone.png: No such file or directory"},
      {"coast.png", "store image: the path is not absolute"},
  };
  for (const Refusal& r : refusals) {
    auto refused = call("StoreImageFile", {r.path});
    ASSERT_FALSE(refused.ok()) << r.path;
    EXPECT_EQ(refused.error().message, r.error) << r.path;
  }
}

TEST_F(OperationsTest, RowsTravelAsJsonText) {
  auto inserted = call("DBInsert", {"notes", R"({"title":"Hello"})"});
  ASSERT_TRUE(inserted.ok());
  ASSERT_TRUE(inserted->is_string());
  // The answer is a string that has to be parsed again; it holds an array of the stored rows, even
  // for one row.
  EXPECT_EQ(json::parse(inserted->get<std::string>())[0]["title"], "Hello");
  auto booleans = call("IsAutostartEnabled", json::array());
  ASSERT_TRUE(booleans.ok());
  // Simple values are not wrapped in text: this is a JSON boolean and not the string "false".
  EXPECT_EQ(*booleans, false);
}

TEST(OperationsBeforeStartup, DatabaseCallsWaitForTheDatabase) {
  // Comes first, so that the database opened on the other thread lands in a temporary folder.
  testing::TempConfig config;
  ManualClock clock{testing::fixedNow()};
  testing::FakeNotifier notifier;
  App app{clock, notifier};
  // Hands over the database 100 ms late, so the call below starts while the app has none and must
  // wait for it.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    app.setDatabase(std::move(*openDB(clock)));
  });
  auto result = callOperation(app, "DBSelect", {"profiles", ""});
  // Joined before any assertion, because leaving the test with a thread still joinable would end
  // the whole program.
  opener.join();
  ASSERT_TRUE(result.ok()) << result.error().message;
  // A new database already holds one profile, so this row shows that the query reached a database
  // that is ready for use.
  EXPECT_EQ(json::parse(result->get<std::string>()).size(), 1u);
}

}  // namespace
}  // namespace corvella
