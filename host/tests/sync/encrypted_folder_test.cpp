// An encrypted sync folder between two machines with real databases: what
// reaches the folder is sealed, a machine without the key applies nothing,
// and a folder that had plain files changes over without losing any.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/data_dir.h"
#include "db/schema.h"
#include "sync/change_file.h"
#include "sync/key_file.h"
#include "sync/sealed_file.h"
#include "sync_fixture.h"

namespace corvella::testing {
namespace {

constexpr const char* kPassphrase = "walnut orchard 1987";
constexpr const char* kLocked =
    "This sync folder is encrypted. Enter its passphrase to go on syncing.";
constexpr const char* kAttachment = "0f8fad5b-d9cb-469f-a165-70867728950e.png";
constexpr const char* kPicture = "PICTURE-BYTES-7f3a";

TimePoint at(int minute) {
  return utc(2026, 3, 10, 14, minute);
}
std::string iso(int minute) {
  return formatISO(at(minute));
}

class EncryptedSyncTest : public SyncTest {
 protected:
  std::string encrypt(Machine& m) {
    auto code = m.sync->encrypt(kPassphrase, kPassphrase);
    EXPECT_TRUE(code.ok()) << code.error().message;
    return code ? *code : "";
  }
  void note(Machine& m, const std::string& id, const std::string& title, int minute) {
    write(m, at(minute), insertNote(), {id, title, "content of " + title, iso(minute)});
  }
  bool has(Machine& m, const std::string& id) {
    return count(m, "SELECT count(*) FROM notes WHERE id = ?", {id}) == 1;
  }
  // Every file of a copy of the folder whose bytes hold `text`.
  static std::vector<std::string> filesHolding(const Machine& m, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(m.folder))
      if (entry.is_regular_file() && readFile(entry.path())->find(text) != std::string::npos)
        found.push_back(entry.path().string());
    return found;
  }
  // Every file under changes/ and devices/ of a copy, by name, with its bytes.
  static std::map<std::string, std::string> folderFiles(const Machine& m) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(m.folder / "corvella"))
      if (entry.is_regular_file() && entry.path().filename() != "key.json")
        files[fs::relative(entry.path(), m.folder).string()] = *readFile(entry.path());
    return files;
  }
  // An engine that carries what `from` wrote, removals too: its own change
  // files, its device file, the attachments and the key file.
  void mirror(Machine& from, Machine& to) {
    fs::path source = from.folder / "corvella", target = to.folder / "corvella";
    if (!fs::exists(source)) return;
    auto copy = [](const fs::path& file, const fs::path& into) {
      fs::create_directories(into.parent_path());
      fs::copy_file(file, into, fs::copy_options::overwrite_existing);
    };
    std::string id = from.sync->status()["device"].get<std::string>();
    fs::path mine = source / "changes" / id, theirs = target / "changes" / id;
    fs::create_directories(theirs);
    for (const auto& entry : fs::directory_iterator(theirs))
      if (!fs::exists(mine / entry.path().filename())) fs::remove(entry.path());
    if (fs::exists(mine))
      for (const auto& entry : fs::directory_iterator(mine))
        copy(entry.path(), theirs / entry.path().filename());
    for (const char* shared : {"attachments", "devices"})
      if (fs::exists(source / shared))
        for (const auto& entry : fs::directory_iterator(source / shared))
          if (shared == std::string("attachments") || entry.path().stem() == id)
            copy(entry.path(), target / shared / entry.path().filename());
    if (fs::exists(source / "key.json")) copy(source / "key.json", target / "key.json");
  }
  // A pass that may find the folder locked on this machine, and nothing else wrong.
  void passOrLocked(Machine& m) {
    auto done = m.sync->syncNow();
    if (!done) {
      EXPECT_EQ(done.error().message, kLocked) << m.name;
    }
  }
  void exchangeMirrored() {
    passOrLocked(a);
    passOrLocked(b);
    mirror(a, b);
    mirror(b, a);
    passOrLocked(a);
    passOrLocked(b);
  }
  std::string lastError(Machine& m) {
    auto e = m.sync->status()["lastError"];
    return e.is_string() ? e.get<std::string>() : "";
  }
};

TEST_F(EncryptedSyncTest, NothingInTheFolderIsInTheClearAndTheOtherMachineNeedsThePassphrase) {
  startBoth();
  note(a, "n1", "Quarterly Zebra Plan", 1);
  fs::create_directories(attachments(a));
  std::ofstream(attachments(a) / kAttachment, std::ios::binary) << kPicture;
  std::string code = encrypt(a);
  EXPECT_EQ(code.size(), 47u);
  ASSERT_TRUE(fs::exists(a.folder / "corvella" / "key.json"));
  exchangeMirrored();

  // b has the folder's files but not its key: it applies nothing and says why.
  EXPECT_FALSE(has(b, "n1"));
  EXPECT_EQ(lastError(b), kLocked);
  auto locked = b.sync->status()["encryption"];
  EXPECT_EQ(locked["enabled"], true);
  EXPECT_EQ(locked["unlocked"], false);
  EXPECT_EQ(b.sync->syncNow().error().message, kLocked);

  auto wrong = b.sync->unlock("walnut orchard 1988");
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error().message, "That passphrase does not open this sync folder");
  EXPECT_EQ(b.sync->syncNow().error().message, kLocked);
  EXPECT_FALSE(has(b, "n1"));

  ASSERT_TRUE(b.sync->unlock(kPassphrase).ok());
  note(b, "n2", "Secret Walrus Notes", 2);
  exchangeMirrored();
  exchangeMirrored();
  EXPECT_TRUE(has(b, "n1"));
  EXPECT_TRUE(has(a, "n2"));
  EXPECT_EQ(*readFile(attachments(b) / kAttachment), kPicture);
  EXPECT_EQ(dump(a), dump(b));
  auto unlocked = b.sync->status()["encryption"];
  EXPECT_EQ(unlocked["unlocked"], true);
  EXPECT_TRUE(unlocked["plainMachines"].empty()) << unlocked.dump();
  EXPECT_EQ(lastError(b), "");

  for (Machine* m : {&a, &b})
    for (const std::string& secret :
         {std::string("Quarterly Zebra Plan"), std::string("content of"),
          std::string("Secret Walrus"), std::string(kPicture), std::string(m->name)})
      EXPECT_TRUE(filesHolding(*m, secret).empty())
          << m->name << " has " << secret << " in " << filesHolding(*m, secret)[0];
  // The key stays on the machine, where only its user reads it.
  struct stat info;
  ASSERT_EQ(::stat((b.home / "Corvella" / "sync-folder-key.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  open(b);  // the program starts again: still unlocked
  EXPECT_EQ(b.sync->status()["encryption"]["unlocked"], true);
  EXPECT_TRUE(b.sync->syncNow().ok());
}

TEST_F(EncryptedSyncTest, TheRecoveryCodeOpensTheFolderAndATypoIsLocated) {
  startBoth();
  note(a, "n1", "Alpha", 1);
  std::string code = encrypt(a);
  exchangeMirrored();
  std::string typo = code;
  typo[20] = typo[20] == 'A' ? 'B' : 'A';  // in the fourth group
  EXPECT_EQ(b.sync->unlock(typo).error().message,
            "That recovery code has a mistake in group 4 of 8");
  EXPECT_FALSE(has(b, "n1"));
  ASSERT_TRUE(b.sync->unlock(code).ok());
  exchangeMirrored();
  EXPECT_TRUE(has(b, "n1"));
}

TEST_F(EncryptedSyncTest, ChangingThePassphraseRewritesTheKeyFileOnlyAndTheOthersGoOn) {
  startBoth();
  encrypt(a);
  exchangeMirrored();
  ASSERT_TRUE(b.sync->unlock(kPassphrase).ok());
  exchangeMirrored();
  auto before = folderFiles(a);
  std::string keyFile = *readFile(a.folder / "corvella" / "key.json");

  EXPECT_EQ(a.sync->changePassphrase("not the passphrase", "a new passphrase", "a new passphrase")
                .error()
                .message,
            "That passphrase does not open this sync folder");
  EXPECT_EQ(a.sync->changePassphrase(kPassphrase, "short", "short").error().message,
            "The passphrase needs at least 10 characters");
  EXPECT_EQ(*readFile(a.folder / "corvella" / "key.json"), keyFile);
  ASSERT_TRUE(a.sync->changePassphrase(kPassphrase, "a new passphrase", "a new passphrase").ok());
  EXPECT_NE(*readFile(a.folder / "corvella" / "key.json"), keyFile);
  EXPECT_EQ(folderFiles(a), before);

  note(a, "n1", "After the change", 3);
  exchangeMirrored();
  EXPECT_TRUE(has(b, "n1"));  // b holds the same key
  // A third start on b, with the key forgotten: the new passphrase opens, the old one no longer.
  fs::remove(b.home / "Corvella" / "sync-folder-key.json");
  open(b);
  EXPECT_EQ(b.sync->unlock(kPassphrase).error().message,
            "That passphrase does not open this sync folder");
  EXPECT_TRUE(b.sync->unlock("a new passphrase").ok());
}

TEST_F(EncryptedSyncTest, BadInputChangesNothingInTheFolderOrTheDatabase) {
  startBoth();
  note(a, "n1", "Alpha", 1);
  pass(a);
  auto files = folderFiles(a);
  std::string db = dump(a);
  EXPECT_EQ(a.sync->encrypt("short", "short").error().message,
            "The passphrase needs at least 10 characters");
  EXPECT_EQ(a.sync->encrypt("long enough one", "long enough two").error().message,
            "The two passphrases differ");
  EXPECT_FALSE(fs::exists(a.folder / "corvella" / "key.json"));
  EXPECT_EQ(a.sync->status()["encryption"]["enabled"], false);
  EXPECT_FALSE(fs::exists(a.home / "Corvella" / "sync-folder-key.json"));

  // A key file damaged, or from a newer version: b stops with the reason and applies nothing.
  encrypt(a);
  pass(a);
  carry(a, b);
  fs::path key = b.folder / "corvella" / "key.json";
  const std::string good = *readFile(key);
  struct Case {
    std::string bytes, message;
  } cases[] = {
      {good.substr(0, 40), "The sync folder's key file is damaged (not JSON)"},
      {std::string(good).replace(good.find("\"format\": 1"), 11, "\"format\": 7"),
       "This sync folder was encrypted by a newer version of Corvella: update Corvella on this "
       "machine to open it"},
  };
  std::string bBefore = dump(b);
  for (const Case& c : cases) {
    put(key, c.bytes);
    auto failed = b.sync->syncNow();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, c.message);
    EXPECT_EQ(lastError(b), c.message);
    EXPECT_EQ(b.sync->unlock(kPassphrase).error().message, c.message);
    EXPECT_EQ(dump(b), bBefore);
    EXPECT_EQ(*readFile(key), c.bytes);
  }
  // A key file gone from a folder that was encrypted: nothing goes out in the clear.
  pass(a);
  fs::remove(a.folder / "corvella" / "key.json");
  note(a, "n2", "Not for the clear", 5);
  auto refused = a.sync->syncNow();
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().message.find("key file is missing"), std::string::npos);
  EXPECT_TRUE(filesHolding(a, "Not for the clear").empty());
}

TEST_F(EncryptedSyncTest, SealedFilesRenamedMovedOrPlantedInTheClearAreRefusedAndRetried) {
  startBoth();
  encrypt(a);
  exchangeMirrored();
  ASSERT_TRUE(b.sync->unlock(kPassphrase).ok());
  exchangeMirrored();
  const std::int64_t applied = count(b, "SELECT applied FROM sync_peers WHERE device = ?",
                                     {a.sync->status()["device"].get<std::string>()});
  note(a, "n1", "One", 1);
  note(a, "n2", "Two", 2);
  pass(a);
  mirror(a, b);
  fs::path dir = changesOf(a, b);
  const std::string first = changeFileName(applied + 1), second = changeFileName(applied + 2);
  const std::string one = *readFile(dir / first), two = *readFile(dir / second);
  ASSERT_TRUE(looksSealed(one));
  // Swapped names: each refused whole.
  put(dir / first, two);
  put(dir / second, one);
  SyncPass swapped = pass(b);
  EXPECT_EQ(swapped.damaged, 2);
  EXPECT_FALSE(has(b, "n1"));
  EXPECT_FALSE(has(b, "n2"));
  auto damaged = b.sync->status()["damaged"];
  ASSERT_EQ(damaged.size(), 2u);
  EXPECT_EQ(damaged[0]["reason"], "does not open with the folder key under this name");
  // Put right, they are read again.
  put(dir / first, one);
  put(dir / second, two);
  SyncPass mended = pass(b);
  EXPECT_EQ(mended.received, 2);
  EXPECT_TRUE(has(b, "n2"));
  EXPECT_TRUE(b.sync->status()["damaged"].empty());

  // A plain file after a machine's sealed ones is someone else's doing.
  std::string plainNote = encodeChangeFile({a.sync->status()["device"].get<std::string>(),
                                            applied + 3, iso(4), kSchemaVersion, false, ""});
  put(dir / changeFileName(applied + 3), plainNote);
  SyncPass planted = pass(b);
  EXPECT_EQ(planted.damaged, 1);
  EXPECT_EQ(b.sync->status()["damaged"][0]["reason"], "not sealed with the folder key");
}

// a and b synced in the clear; b was away for weeks and wrote notes there.
// a encrypts and changes over; b comes back, is unlocked, reads what it had
// not applied, changes over too, and nothing is lost on either side.
TEST_F(EncryptedSyncTest, APlainFolderChangesOverAndAMachineAwayForWeeksLosesNothing) {
  startBoth();
  note(a, "n1", "Before", 1);
  fs::create_directories(attachments(a));
  std::ofstream(attachments(a) / kAttachment, std::ios::binary) << kPicture;
  exchangeMirrored();
  ASSERT_TRUE(has(b, "n1"));
  ASSERT_FALSE(filesHolding(b, kPicture).empty());  // in the clear, as it was sent

  // b goes away: nothing carried either way.
  note(b, "away", "Written while away", 2);
  pass(b);  // b's plain file, still only in b's copy
  note(a, "late", "Written in the clear before encrypting", 3);
  pass(a);       // a's last plain file
  mirror(a, b);  // ... which reaches b's copy, unread until b comes back
  encrypt(a);
  pass(a);  // a changes over: a sealed base, and its plain files gone
  EXPECT_TRUE(filesHolding(a, "Before").empty());
  auto plainOnA = a.sync->status()["encryption"]["plainMachines"];
  ASSERT_EQ(plainOnA.size(), 1u) << plainOnA.dump();
  EXPECT_EQ(plainOnA[0]["name"], "desktop");

  // b is back: it holds no key yet, so it sends and applies nothing.
  mirror(a, b);
  mirror(b, a);
  EXPECT_EQ(b.sync->syncNow().error().message, kLocked);
  EXPECT_FALSE(has(b, "late"));
  ASSERT_TRUE(b.sync->unlock(kPassphrase).ok());
  exchangeMirrored();
  exchangeMirrored();
  for (Machine* m : {&a, &b})
    for (const char* id : {"n1", "away", "late"}) EXPECT_TRUE(has(*m, id)) << m->name << " " << id;
  EXPECT_EQ(dump(a), dump(b));
  for (Machine* m : {&a, &b}) {
    EXPECT_TRUE(m->sync->status()["encryption"]["plainMachines"].empty())
        << m->name << m->sync->status()["encryption"].dump();
    EXPECT_EQ(*readFile(attachments(*m) / kAttachment), kPicture);
    for (const char* secret : {"Before", "Written while away", "Written in the clear", kPicture})
      for (const std::string& file : filesHolding(*m, secret))
        ADD_FAILURE() << m->name << " " << secret << " in " << file;
  }
}

// The folder encrypted anew under another key (on a third computer, say):
// what a sealed under the old key no one else can open any more, so a seals
// a new base under the new key, and b, which had read none of it, gets everything.
TEST_F(EncryptedSyncTest, AFolderEncryptedAnewUnderAnotherKeyIsChangedOverAgain) {
  startBoth();
  exchangeMirrored();
  note(a, "n1", "Sealed under the first key", 1);
  encrypt(a);
  pass(a);  // a's base under the first key; b is away

  auto second = makeFolderKey("a second passphrase", KdfCost::interactive());
  ASSERT_TRUE(second.ok());
  for (Machine* m : {&a, &b}) put(m->folder / "corvella" / "key.json", encodeKeyFile(second->file));
  EXPECT_EQ(a.sync->syncNow().error().message, kLocked);
  ASSERT_TRUE(a.sync->unlock("a second passphrase").ok());
  ASSERT_TRUE(b.sync->unlock("a second passphrase").ok());
  exchangeMirrored();
  exchangeMirrored();
  EXPECT_TRUE(has(b, "n1"));
  EXPECT_EQ(dump(a), dump(b));
}

}  // namespace
}  // namespace corvella::testing
