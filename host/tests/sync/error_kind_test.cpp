#include <gtest/gtest.h>

#include "changeset_bytes.h"
#include "db/schema.h"
#include "db/sqlite_session.h"
#include "sync/change_file.h"
#include "sync/receive_change_file.h"
#include "sync/send_changes.h"
#include "sync/shared_folder.h"
#include "sync_fixture.h"

namespace corvella::testing {
namespace {

const std::string kPeer = "5f0c2a1e-7d3b-4c9a-8e6f-1a2b3c4d5e6f";
constexpr const char* kAt = "2026-03-10T15:00:00Z";

// A file is refused as damaged only when the applier says the file is to
// blame, by the error's kind; this machine's own trouble stays an error,
// however its text reads, and the file is tried again later.
class ErrorKindTest : public SyncTest {
 protected:
  Result<Received> receive(const std::string& changeset) {
    std::string bytes = encodeChangeFile({kPeer, 1, kAt, kSchemaVersion, false, changeset});
    return receiveChangeFile(*b.db, nullptr, bytes, kPeer, 1, "self");
  }
};

TEST_F(ErrorKindTest, ARowThatBreaksATablesRulesRefusesTheFile) {
  // An edit of a note this machine no longer has brings it back whole; this
  // one has no user, which notes require.
  ChangesetBytes c;
  c.table("notes", kNoteColumns).op(SQLITE_UPDATE).note("gone", "Old", "2026-03-10T12:00:00Z");
  c.text("gone").text("New").text("c").null().integer(0).text("2026-03-10T12:00:00Z");
  c.text(kAt).raw(std::string_view("\x02\0\0\0\0\0\0\0\0", 9)).null().integer(0).null();
  c.integer(0).null();
  auto received = receive(c.bytes);
  ASSERT_TRUE(received.ok()) << received.error().message;
  EXPECT_EQ(received->outcome, Received::Outcome::kRefused);
  EXPECT_EQ(received->reason, "damaged change file: a row that breaks the rules of notes");
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'gone'"), 0);
}

TEST_F(ErrorKindTest, ThisMachinesOwnTroubleIsAnErrorWhateverItsText) {
  ASSERT_TRUE(b.db->exec("CREATE TRIGGER refuse BEFORE INSERT ON sync_peers BEGIN "
                         "SELECT RAISE(ABORT, 'damaged change file: said by this machine'); END")
                  .ok());
  auto received = receive(
      ChangesetBytes().table("notes", kNoteColumns).op(SQLITE_INSERT).note("n1", "Plan", kAt).bytes);
  ASSERT_FALSE(received.ok()) << "refused as damaged: " << received->reason;
  EXPECT_EQ(received.error().message, "damaged change file: said by this machine");
  EXPECT_NE(received.error().kind, ErrorKind::kDamaged);
  EXPECT_EQ(count(b, "SELECT count(*) FROM notes WHERE id = 'n1'"), 0);
  EXPECT_EQ(count(b, "SELECT count(*) FROM sync_damaged"), 0);
}

// A change file of this machine's number that it did not write: another
// machine syncs under its id. The pass reads that by the kind and takes a new id.
TEST_F(ErrorKindTest, AFileOfOursThatWeDidNotWriteIsTakenByKind) {
  startBoth();
  const std::string self = b.sync->status()["device"];
  fs::path planted = b.folder / "corvella" / "changes" / self / changeFileName(1);
  put(planted, "another machine's bytes");
  auto folder = SharedFolder::open(b.folder);
  ASSERT_TRUE(folder.ok()) << folder.error().message;
  auto own = folder->own(self);
  ASSERT_TRUE(own.ok()) << own.error().message;
  auto sent = sendWaiting(*b.db, *own);
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error().kind, ErrorKind::kTaken);
  EXPECT_EQ(sent.error().message, "another machine syncs under this machine's id");
  std::ifstream in(planted, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another machine's bytes");
  EXPECT_EQ(count(b, "SELECT count(*) FROM sync_outbox"), 1);
}

}  // namespace
}  // namespace corvella::testing
