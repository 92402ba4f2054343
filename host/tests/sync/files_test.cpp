#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/data_dir.h"
#include "db/schema.h"
#include "sync/change_file.h"
#include "sync_fixture.h"

namespace corvella::testing {
namespace {

TimePoint at(int minute) {
  return utc(2026, 3, 10, 14, minute);
}
std::string iso(int minute) {
  return formatISO(at(minute));
}

class SyncFilesTest : public SyncTest {
 protected:
  std::string read(const fs::path& file) { return *readFile(file); }
  // a's notes n1 … n<count>, one file each after its base, sent and carried.
  void notesOnA(int count) {
    for (int i = 1; i <= count; ++i)
      write(a, at(i), insertNote(), {"n" + std::to_string(i), "t", "c", iso(i)});
    pass(a);
    carry(a, b);
  }
  std::int64_t notesOnB() { return count(b, "SELECT count(*) FROM notes WHERE id LIKE 'n%'"); }
};

TEST_F(SyncFilesTest, FilesAnEngineIsStillWritingOrKeptAsConflictCopiesAreNotRead) {
  startBoth();
  notesOnA(2);  // files 1 (base), 2 and 3
  fs::path dir = changesOf(a, b);
  std::string third = read(dir / "3.changeset");
  fs::remove(dir / "3.changeset");
  for (const char* name : {".syncthing.3.changeset.tmp", "3.changeset.partial", "~3.changeset",
                           "3.sync-conflict-20260310-140000-ABCDEFG.changeset",
                           "3 (conflicted copy).changeset", "03.changeset"})
    put(dir / name, third);
  // A part already written under the final name (engines that write in place).
  put(dir / "3.changeset", third.substr(0, third.size() / 2));

  SyncPass first = pass(b);
  EXPECT_EQ(first.damaged, 1);
  EXPECT_EQ(notesOnB(), 1);  // n1 only: nothing from the half file
  auto damaged = b.sync->status()["damaged"];
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0]["seq"], 3);
  EXPECT_EQ(damaged[0]["name"], "laptop");

  put(dir / "3.changeset", third);  // the engine finishes it
  SyncPass second = pass(b);
  EXPECT_EQ(second.received, 1);
  EXPECT_EQ(notesOnB(), 2);
  EXPECT_TRUE(b.sync->status()["damaged"].empty());
}

TEST_F(SyncFilesTest, ADamagedFileIsSkippedWithNothingAppliedAndTheRestGoOn) {
  startBoth();
  notesOnA(3);  // files 2, 3, 4 hold n1, n2, n3
  fs::path file = changesOf(a, b) / "3.changeset";
  std::string bytes = read(file);
  bytes[bytes.size() - 5] ^= 0x20;  // one flipped bit inside the changeset
  put(file, bytes);

  SyncPass done = pass(b);
  EXPECT_EQ(done.damaged, 1);
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id IN ('n1', 'n3')"), 2);
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n2'"), 0);
  EXPECT_EQ(b.sync->status()["damaged"][0]["reason"], "checksum does not match");
}

// A machine on a newer version holds back only its own files: the others'
// are applied, and this machine is told to update.
TEST_F(SyncFilesTest, AFileFromANewerSchemaHoldsBackOnlyItsMachine) {
  Machine tablet{"tablet"};
  tablet.home = config.root() / tablet.name;
  tablet.folder = config.root() / "sync-tablet";
  fs::create_directories(tablet.folder);
  open(tablet);
  startBoth();
  ASSERT_TRUE(tablet.sync->start(tablet.folder, tablet.name).ok());
  notesOnA(1);  // files 1 and 2
  std::string device = a.sync->status()["device"];
  ChangeFile newer{device, 3, iso(5), kSchemaVersion + 1, false, ""};
  put(changesOf(a, b) / "3.changeset", encodeChangeFile(newer));
  // a's next file, as it would follow the newer one
  write(a, at(6), insertNote(), {"n-after", "t", "c", iso(6)});
  pass(a);
  auto after = decodeChangeFile(read(changesOf(a, a) / "3.changeset"));
  ASSERT_TRUE(after.ok());
  after->seq = 4;
  put(changesOf(a, b) / "4.changeset", encodeChangeFile(*after));
  write(tablet, at(7), insertNote(), {"n-tablet", "t", "c", iso(7)});
  pass(tablet);
  carry(tablet, b);

  auto done = b.sync->syncNow();
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(done->waitingForUpdate, 1);
  auto status = b.sync->status();
  EXPECT_EQ(status["lastError"], "Update Corvella on this machine to keep syncing");
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n1'"), 1);  // from before it
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n-after'"), 0);
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n-tablet'"), 1);
  for (const auto& machine : status["machines"])
    EXPECT_EQ(machine["needsUpdate"], machine["name"] == "laptop") << machine["name"];
}

// The process dies inside an apply, after the rows were written and before
// the commit: the next start finds both files whole and the next pass ends the work.
TEST_F(SyncFilesTest, KilledDuringAnApplyBothDatabasesStayWholeAndTheNextPassFinishes) {
  startBoth();
  pass(b);
  notesOnA(3);
  b.sync.reset();
  b.db.reset();

  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto db = Database::open(dbFile(b));
    if (!db) ::_exit(2);
    Syncer sync(**db, clock, attachments(b));
    if (!sync.load()) ::_exit(3);
    int commits = 0;
    sync.beforeApplyCommit = [&] {
      if (++commits == 3) ::raise(SIGKILL);  // inside the third file's transaction
    };
    (void)sync.syncNow();
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << status;

  open(b);
  for (Machine* m : {&a, &b}) EXPECT_EQ(text(*m, "PRAGMA integrity_check"), "ok") << m->name;
  EXPECT_EQ(notesOnB(), 1);  // the base and n1 committed; n2 rolled back
  EXPECT_EQ(b.sync->status()["machines"][0]["applied"], 2);
  SyncPass next = pass(b);
  EXPECT_EQ(next.received, 2);
  EXPECT_EQ(notesOnB(), 3);
  EXPECT_EQ(dump(a), dump(b));
}

// Attachments travel as files: each copied once into the folder and out to
// the machines that lack it; an engine's temporary names are left alone.
TEST_F(SyncFilesTest, AttachmentsAreCopiedThroughTheFolderOnce) {
  const std::string picture = "0b9d6c1e-3f4a-4b5c-8d7e-6f5a4b3c2d1e.png";
  put(attachments(a) / picture, "picture bytes");
  put(attachments(a) / ".syncthing.x.png.tmp", "half");
  startBoth();
  EXPECT_EQ(pass(a).attachments, 1);
  EXPECT_EQ(pass(a).attachments, 0);  // already there
  carry(a, b);
  EXPECT_EQ(pass(b).attachments, 1);
  EXPECT_EQ(read(attachments(b) / picture), "picture bytes");
  EXPECT_FALSE(fs::exists(attachments(b) / ".syncthing.x.png.tmp"));
  EXPECT_FALSE(fs::exists(b.folder / "corvella" / "attachments" / ".syncthing.x.png.tmp"));
}

TEST_F(SyncFilesTest, AnAttachmentCopiedWhileTheEngineStillWroteItIsCompletedOnALaterPass) {
  const std::string picture = "0b9d6c1e-3f4a-4b5c-8d7e-6f5a4b3c2d1e.png";
  startBoth();
  // An engine that writes in place: b's pass finds the first half only.
  put(b.folder / "corvella" / "attachments" / picture, "picture");
  EXPECT_EQ(pass(b).attachments, 1);
  EXPECT_EQ(read(attachments(b) / picture), "picture");
  put(b.folder / "corvella" / "attachments" / picture, "picture bytes");
  EXPECT_EQ(pass(b).attachments, 1);
  EXPECT_EQ(read(attachments(b) / picture), "picture bytes");
  EXPECT_EQ(pass(b).attachments, 0);
  // The same the other way: a short copy in the folder is replaced by the whole file.
  put(b.folder / "corvella" / "attachments" / picture, "pic");
  EXPECT_EQ(pass(b).attachments, 1);
  EXPECT_EQ(read(b.folder / "corvella" / "attachments" / picture), "picture bytes");
}

TEST_F(SyncFilesTest, AMissingFolderIsSaidInWords) {
  auto started = a.sync->start(config.root() / "nowhere", "laptop");
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error().message,
            "The sync folder is missing: " + (config.root() / "nowhere").string());
  EXPECT_FALSE(a.sync->enabled());

  startBoth();
  fs::remove_all(a.folder);
  auto done = a.sync->syncNow();
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.error().message, "The sync folder is missing: " + a.folder.string());
  EXPECT_EQ(a.sync->status()["lastError"], done.error().message);
}

TEST_F(SyncFilesTest, ChangesWaitInTheDatabaseUntilTheFolderTakesThem) {
  startBoth();
  fs::rename(a.folder, a.folder.string() + "-away");
  write(a, at(1), insertNote(), {"n1", "t", "c", iso(1)});
  EXPECT_FALSE(a.sync->syncNow().ok());
  EXPECT_EQ(a.sync->status()["waiting"], 2);  // the base and n1
  a.sync.reset();
  a.db.reset();
  open(a);  // a restart keeps them
  fs::rename(a.folder.string() + "-away", a.folder);
  ASSERT_TRUE(a.sync->start(a.folder, "laptop").ok());  // the same folder chosen again
  EXPECT_EQ(a.sync->status()["waiting"], 2);
  EXPECT_EQ(pass(a).sent, 2);
  EXPECT_EQ(a.sync->status()["waiting"], 0);
  carry(a, b);
  pass(b);
  EXPECT_EQ(notesOnB(), 1);
}

TEST_F(SyncFilesTest, ACopiedDataFolderTakesAnIdOfItsOwnAndNothingEitherWroteIsLost) {
  startBoth();
  write(a, at(1), insertNote(), {"n1", "t", "c", iso(1)});
  exchange();
  // The laptop's data folder, sync settings and all, copied to a new machine
  // that reaches the sync folder at the same path.
  a.sync.reset();
  a.db.reset();
  Machine copy{"tablet"};
  copy.home = config.root() / copy.name;
  fs::copy(a.home, copy.home, fs::copy_options::recursive);
  open(a);
  open(copy);
  const std::string shared = a.sync->status()["device"];
  ASSERT_EQ(copy.sync->status()["device"], shared);

  write(a, at(2), insertNote(), {"n2", "from the laptop", "c", iso(2)});
  pass(a);
  write(copy, at(3), insertNote(), {"n3", "from the tablet", "c", iso(3)});
  pass(copy);  // its next file's number is taken: it goes on under an id of its own
  EXPECT_NE(copy.sync->status()["device"], shared);
  EXPECT_EQ(a.sync->status()["device"], shared);
  EXPECT_EQ(copy.sync->status()["lastError"], nullptr);

  pass(copy);
  pass(a);
  carry(a, b);
  pass(b);
  for (Machine* m : {&a, &b, &copy})
    EXPECT_EQ(count(*m, "SELECT count(*) FROM notes WHERE id IN ('n1', 'n2', 'n3')"), 3) << m->name;
  EXPECT_EQ(dump(copy), dump(a));
  EXPECT_EQ(dump(b), dump(a));
}

}  // namespace
}  // namespace corvella::testing
