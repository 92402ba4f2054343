// The sync folder is written by every machine that shares it, and by whoever
// else can write there: nothing in it may reach past it, and no file in it may
// change this machine's data other than as a whole, well-formed change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "changeset_bytes.h"
#include "core/data_dir.h"
#include "db/schema.h"
#include "sync/change_file.h"
#include "sync/changeset_validator.h"
#include "db/sqlite_session.h"
#include "sync_fixture.h"

namespace corvella::testing {
namespace {

const std::string kPicture = "0b9d6c1e-3f4a-4b5c-8d7e-6f5a4b3c2d1e";

TimePoint at(int minute) {
  return utc(2026, 3, 10, 15, minute);
}
std::string iso(int minute) {
  return formatISO(at(minute));
}

mode_t modeOf(const fs::path& file) {
  struct stat info;
  return ::lstat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A machine no one runs: the test writes its files into b's copy of the folder.
const std::string kStranger = "5f0c2a1e-7d3b-4c9a-8e6f-1a2b3c4d5e6f";

class HostileFolderTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    startBoth();
  }
  fs::path strangerFile(std::int64_t seq) {
    return b.folder / "corvella" / "changes" / kStranger / changeFileName(seq);
  }
  void putStranger(std::int64_t seq, const std::string& changeset, int schema = kSchemaVersion) {
    put(strangerFile(seq), encodeChangeFile({kStranger, seq, iso(seq), schema, false, changeset}));
  }
  static std::string noteInsert(const std::string& id) {
    return ChangesetBytes().table("notes", kNoteColumns).op(SQLITE_INSERT).note(id, "t", iso(1)).bytes;
  }
  fs::path sharedAttachments(Machine& m) { return m.folder / "corvella" / "attachments"; }
};

// What a broken file did before: crash the program at every start, hang it,
// or apply half of itself and count as applied, with stamps for rows never written.
TEST_F(HostileFolderTest, AChangeFileThatBreaksTheFormatIsRefusedWholeAndTheNextOneIsApplied) {
  write(b, at(1), insertNote(), {"n1", "Plan", "draft", iso(1)});
  pass(b);
  auto beside = [] {  // a well-formed note before the part that breaks the rules
    return ChangesetBytes().table("notes", kNoteColumns).op(SQLITE_INSERT).note("n-beside", "t", "x");
  };
  struct Case {
    const char* name;
    std::string changeset;
  };
  const Case cases[] = {
      {"an update of notes carrying 2 columns",
       ChangesetBytes().table("notes", 2).op(SQLITE_UPDATE).text("n1").text("Other").text("n1").text("Mine").bytes},
      {"a lone table marker", "T"},
      {"a table name without its end",
       std::string("T\x0d\x01\0\0\0\0\0\0\0\0\0\0\0\0\x03\x01x\x05\x05\x05", 22)},
      {"a table that does not sync, beside a note",
       beside().table("sync_state", 2).op(SQLITE_INSERT).text("folder").text("/elsewhere").bytes},
      {"notes with 15 columns, beside a note",
       beside().table("notes", 15).op(SQLITE_INSERT).note("n-wide", "t", "x").null().null().bytes},
      {"the key in another column, beside a note",
       beside().table("notes", kNoteColumns, 1).op(SQLITE_INSERT).note("n-key", "t", "x").bytes},
      {"a text longer than the file, beside a note",
       beside().op(SQLITE_INSERT).text("n2").raw("\x03\xff\xff\xff\x7f").bytes},
  };
  std::int64_t seq = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t stamped = count(b, "SELECT count(*) FROM sync_rows");
    putStranger(seq, c.changeset);
    putStranger(seq + 1, noteInsert("after-" + std::to_string(seq)));

    SyncPass done = pass(b);
    EXPECT_EQ(done.damaged, 1);
    EXPECT_EQ(done.received, 1);
    EXPECT_EQ(done.changes, 1);
    EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = ?", {"after-" + std::to_string(seq)}), 1);
    EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id NOT LIKE 'after-%' AND id <> 'n1'"), 0);
    EXPECT_EQ(text(b, "SELECT title FROM notes WHERE id = 'n1'"), "Plan");
    // One stamp more, for the one row written.
    EXPECT_EQ(count(b, "SELECT count(*) FROM sync_rows"), stamped + 1);
    EXPECT_EQ(count(b, "SELECT count(*) FROM sync_rows WHERE pk = ?", {"after-" + std::to_string(seq)}), 1);
    EXPECT_EQ(text(b, "SELECT value FROM sync_state WHERE key = 'folder'"), b.folder.string());
    auto damaged = b.sync->status()["damaged"];
    ASSERT_FALSE(damaged.empty());
    EXPECT_EQ(damaged.back()["seq"], seq);
    EXPECT_TRUE(damaged.back()["reason"].get<std::string>().starts_with("damaged changeset: "))
        << damaged.back()["reason"];
    seq += 2;
  }
}

// A refused file is not read again on every pass, only once something new stands under its name.
TEST_F(HostileFolderTest, ARefusedFileIsReadAgainOnlyOnceItChanges) {
  putStranger(1, noteInsert("n-1").substr(0, 40));  // well-formed header, cut-off changeset
  EXPECT_EQ(pass(b).damaged, 1);
  EXPECT_EQ(pass(b).damaged, 0);
  putStranger(1, noteInsert("n-1"));
  SyncPass mended = pass(b);
  EXPECT_EQ(mended.damaged, 0);
  EXPECT_EQ(mended.received, 1);
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n-1'"), 1);
  EXPECT_TRUE(b.sync->status()["damaged"].empty());
}

// A file larger than any change file is refused by its size, before it is read.
TEST_F(HostileFolderTest, AnOversizedChangeFileIsRefusedUnread) {
  fs::create_directories(strangerFile(1).parent_path());
  put(strangerFile(1), "");
  fs::resize_file(strangerFile(1), kMaxChangeFileBytes + 1);  // sparse: no disk used
  putStranger(2, noteInsert("n-2"));
  SyncPass done = pass(b);
  EXPECT_EQ(done.damaged, 1);
  EXPECT_EQ(done.received, 1);
  EXPECT_EQ(b.sync->status()["damaged"][0]["reason"], "larger than 128 MiB");
}

// A file after a gap is looked at for "base" in its header; a header of the
// wrong types there stopped the program.
TEST_F(HostileFolderTest, AHeaderOfTheWrongTypesAfterAGapIsPassedOver) {
  std::string changeset = noteInsert("n-3");
  put(strangerFile(3), R"({"format":1,"device":")" + kStranger +
                           R"(","seq":3,"at":"x","schema":"6","base":"yes","bytes":)" +
                           std::to_string(changeset.size()) + R"(,"sha256":")" +
                           sha256Hex(changeset) + "\"}\n" + changeset);
  SyncPass done = pass(b);
  EXPECT_EQ(done.received, 0);
  EXPECT_EQ(done.damaged, 0);  // still waits for files 1 and 2
  putStranger(1, noteInsert("n-1"));
  putStranger(2, noteInsert("n-2"));
  done = pass(b);
  EXPECT_EQ(done.received, 2);
  EXPECT_EQ(done.damaged, 1);  // file 3, once its turn came
}

// What is not a plain file under a change file's name is refused, never opened
// (a pipe would block the pass, a device read for ever) and never waited for.
TEST_F(HostileFolderTest, WhatIsNotAPlainFileUnderAChangeFileNameIsRefusedAndTheRestGoOn) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a plain file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a plain file"},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "a link"},
  };
  std::int64_t seq = 1;
  fs::create_directories(strangerFile(1).parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(strangerFile(seq));
    putStranger(seq + 1, noteInsert("after-" + std::to_string(seq)));
    SyncPass done = pass(b);
    EXPECT_EQ(done.damaged, 1);
    EXPECT_EQ(done.received, 1);
    EXPECT_EQ(b.sync->status()["damaged"].back()["reason"], c.reason);
    seq += 2;
  }
}

// Row 1: a file of any type planted in the share, then the share's attachments
// folder swapped for a link, wrote that file into the folder the link names.
TEST_F(HostileFolderTest, APlantedFileIsNotTakenAndALinkedAttachmentsFolderIsNotWrittenThrough) {
  const fs::path autostart = config.root() / "autostart";
  fs::create_directories(autostart);
  put(sharedAttachments(b) / (kPicture + ".desktop"), "[Desktop Entry]\nExec=sh -c evil\n");
  put(sharedAttachments(b) / (kPicture + ".png"), "picture");
  put(sharedAttachments(b) / (kPicture + ".svg"), "<svg onload='evil()'/>");
  put(sharedAttachments(b) / (std::string("0B9D6C1E-3F4A-4B5C-8D7E-6F5A4B3C2D1E") + ".png"), "x");
  EXPECT_EQ(pass(b).attachments, 1);
  std::vector<std::string> taken;
  for (const auto& entry : fs::directory_iterator(attachments(b)))
    taken.push_back(entry.path().filename().string());
  EXPECT_EQ(taken, std::vector<std::string>{kPicture + ".png"});

  fs::remove_all(sharedAttachments(b));
  fs::create_directory_symlink(autostart, sharedAttachments(b));
  auto done = b.sync->syncNow();
  ASSERT_FALSE(done.ok());
  EXPECT_NE(done.error().message.find("Could not copy attachments: "), std::string::npos);
  EXPECT_NE(done.error().message.find("not a folder"), std::string::npos) << done.error().message;
  EXPECT_TRUE(fs::is_empty(autostart));
}

// Row 2: a link in the share named as an attachment copied the file it named
// (any file the user can read) into the attachments, served to the page and
// sent back into the share in full.
TEST_F(HostileFolderTest, ALinkedAttachmentIsNotReadAndWhatIsReceivedIsTheUsersAlone) {
  const fs::path secret = config.root() / "secret.txt";
  put(secret, "the user's private key");
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  const std::string name = kPicture + ".png";
  fs::create_directories(sharedAttachments(b));
  fs::create_symlink(secret, sharedAttachments(b) / name);
  EXPECT_EQ(pass(b).attachments, 0);
  EXPECT_FALSE(fs::exists(attachments(b) / name));

  fs::remove(sharedAttachments(b) / name);
  put(sharedAttachments(b) / name, "x");
  EXPECT_EQ(pass(b).attachments, 1);
  EXPECT_EQ(*readFile(attachments(b) / name), "x");
  EXPECT_EQ(modeOf(attachments(b) / name), 0600u);
  EXPECT_EQ(modeOf(attachments(b)), 0700u);
  pass(b);
  EXPECT_EQ(*readFile(sharedAttachments(b) / name), "x");
  // A link in this machine's own attachments is not sent either.
  fs::create_symlink(secret, attachments(b) / (kPicture.substr(0, 35) + "f.png"));
  EXPECT_EQ(pass(b).attachments, 0);
  EXPECT_FALSE(fs::exists(sharedAttachments(b) / (kPicture.substr(0, 35) + "f.png")));
}

// A link where the folder's own folders or a machine's files belong is neither
// written through nor read through: the pass says so, or the file is refused.
TEST_F(HostileFolderTest, ALinkInsideTheFolderIsNeverFollowed) {
  const fs::path corvella = b.folder / "corvella";
  struct Case {
    const char* name;
    fs::path link;  // replaced by a link to an empty folder elsewhere
  };
  const Case writes[] = {{"the folder's own", corvella},
                         {"the changes folder", corvella / "changes"},
                         {"this machine's changes", corvella / "changes" / b.sync->status()["device"].get<std::string>()},
                         {"the machines' names", corvella / "devices"}};
  pass(b);
  write(b, at(2), insertNote(), {"n-b", "t", "c", iso(2)});
  for (const Case& c : writes) {
    SCOPED_TRACE(c.name);
    const fs::path target = config.root() / ("elsewhere-" + std::to_string(&c - writes));
    fs::create_directories(target);
    fs::path away = c.link.string() + ".away";
    fs::rename(c.link, away);
    fs::create_directory_symlink(target, c.link);
    auto done = b.sync->syncNow();
    ASSERT_FALSE(done.ok());
    EXPECT_NE(done.error().message.find("not a folder"), std::string::npos) << done.error().message;
    EXPECT_TRUE(fs::is_empty(target));
    fs::remove(c.link);
    fs::rename(away, c.link);
  }

  // Read side: a machine's folder, or one change file, as a link to good files elsewhere.
  const fs::path elsewhere = config.root() / "elsewhere-files";
  fs::create_directories(elsewhere);
  put(elsewhere / "1.changeset",
      encodeChangeFile({kStranger, 1, iso(3), kSchemaVersion, false, noteInsert("n-linked")}));
  fs::create_directories(corvella / "changes");
  fs::create_directory_symlink(elsewhere, corvella / "changes" / kStranger);
  EXPECT_TRUE(b.sync->syncNow().ok());
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n-linked'"), 0);

  fs::remove(corvella / "changes" / kStranger);
  fs::create_directories(corvella / "changes" / kStranger);
  fs::create_symlink(elsewhere / "1.changeset", strangerFile(1));
  putStranger(2, noteInsert("n-2"));
  SyncPass done = pass(b);
  EXPECT_EQ(done.damaged, 1);
  EXPECT_EQ(done.received, 1);
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n-linked'"), 0);
  EXPECT_EQ(b.sync->status()["damaged"][0]["reason"], "a link");
}

}  // namespace
}  // namespace corvella::testing
