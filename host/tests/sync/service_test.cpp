/*
 * Runs the sync service inside the app and checks when passes happen and what they tell the
 * screens. A committed write or a file appearing in the shared folder leads to a pass, which sends
 * or applies changes and reports through shell events. Background passes finish at no fixed
 * moment, so the tests poll for their results with eventually. The clock is moved by hand, which
 * is how a test places the last pass long ago or just now. The last two tests cover the pacing
 * rule by itself and the stopping of sync.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "support/app_fixture.h"
#include "support/eventually.h"
#include "support/scoped_env.h"
#include "sync/sync_operations.h"
#include "sync/sync_service.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;
using testing::AppTest;
using testing::eventually;

class SyncServiceTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    folder = config.root() / "shared";
    fs::create_directories(folder);
  }
  // Ends the background work while the app and the fixture's members still exist: gtest calls
  // TearDown before it destroys the fixture.
  void TearDown() override { app.stopBackgroundTasks(); }

  // Counts the regular files directly in dir, not those in subfolders. With the error code, a
  // folder that does not exist yet counts as 0 instead of throwing, so a test can poll before the
  // first pass has created it.
  std::size_t filesIn(const fs::path& dir) {
    std::error_code ec;
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(dir, ec)) n += entry.is_regular_file(ec);
    return n;
  }

  fs::path folder;
};

TEST_F(SyncServiceTest, ALocalWriteIsSentWithoutAskingAndTheScreensHear) {
  auto service = syncServiceOf(app);
  ASSERT_TRUE(service.ok()) << service.error().message;
  (*service)->runInBackground();
  auto started = StartSync(app, folder.string(), "laptop");
  ASSERT_TRUE(started.ok()) << started.error().message;
  fs::path mine = folder / "corvella" / "changes" / (*started)["device"].get<std::string>();

  auto db = app.db();
  auto tx = db->begin();
  ASSERT_TRUE(
      db->run("INSERT INTO notes (id, title, user_id, created_at) VALUES ('n', 'Hi', 'u', 'x')")
          .ok());
  // No SyncNow follows: the commit by itself must lead to the note's change file.
  ASSERT_TRUE(tx->commit().ok());

  EXPECT_TRUE(eventually([&] { return filesIn(mine) == 2; }))
      << filesIn(mine);  // the base, the note
  EXPECT_TRUE(eventually([&] { return (*GetSyncStatus(app))["waiting"] == 0; }));
  // The pass sends first; the machine's file and the event come at its end.
  EXPECT_TRUE(eventually([&] { return shell.eventCount("sync-status") >= 1; }));
  EXPECT_TRUE(eventually([&] {
    return fs::exists(folder / "corvella" / "devices" /
                      ((*started)["device"].get<std::string>() + ".json"));
  }));
}

// Another machine's files appear in the folder: the watch notices, the pass
// applies them and the open screens are told to reload.
TEST_F(SyncServiceTest, FilesFromAnotherMachineAreAppliedWhenTheyAppear) {
  auto service = syncServiceOf(app);
  ASSERT_TRUE(service.ok());
  (*service)->runInBackground();
  ASSERT_TRUE(StartSync(app, folder.string(), "laptop").ok());

  std::unique_ptr<Database> otherDb;
  {
    // openDB finds its data folder through XDG_CONFIG_HOME, so the variable points to the other
    // machine's home just while its database is opened. The app's own value is back at the end of
    // the block, which is why otherDb is declared outside it.
    testing::ScopedEnv home("XDG_CONFIG_HOME", (config.root() / "desktop").string());
    auto opened = openDB(clock);
    ASSERT_TRUE(opened.ok());
    otherDb = std::move(*opened);
  }
  {
    // This second machine writes straight into the folder the app watches, so no engine has to
    // carry files between two copies.
    Syncer other(*otherDb, clock, config.root() / "desktop" / "attachments");
    ASSERT_TRUE(other.load().ok());
    ASSERT_TRUE(other.start(folder, "desktop").ok());
    auto tx = otherDb->begin();
    ASSERT_TRUE(otherDb
                    ->run("INSERT INTO notes (id, title, user_id, created_at) "
                          "VALUES ('from-desktop', 'Hello', 'u', 'x')")
                    .ok());
    ASSERT_TRUE(tx->commit().ok());
    ASSERT_TRUE(other.syncNow().ok());
  }

  EXPECT_TRUE(eventually([&] {
    return app.db()->scalar("SELECT count(*) FROM notes WHERE id = 'from-desktop'").value() == 1;
  }));
  EXPECT_TRUE(eventually([&] { return shell.eventCount("sync-applied") >= 1; }));
  const nlohmann::json applied = shell.payloadsOf("sync-applied").front();
  EXPECT_EQ(applied["notes"], nlohmann::json::array({"from-desktop"}))
      << "names the notes, for their editors";
  auto status = GetSyncStatus(app);
  ASSERT_TRUE(status.ok());
  // An assertion that stops the test, because the next line reads element 0. The size of 1 also
  // shows that this machine does not list itself.
  ASSERT_EQ((*status)["machines"].size(), 1u);
  EXPECT_EQ((*status)["machines"][0]["name"], "desktop");
}

// A lone write goes at once; writes soon after a pass wait for the end of
// their burst and go in one pass. The burst's quiet interval is an hour here,
// so only the pacing can send a write before the test ends.
TEST_F(SyncServiceTest, ALoneWriteGoesAtOnceAndABurstWaitsForItsEnd) {
  // Built by hand to set the intervals, so the test also has to load the syncer and add the
  // service to the app before StartSync, where other tests ask syncServiceOf.
  auto made = std::make_shared<SyncService>(
      app, app.db(), SyncService::Quiet{std::chrono::hours(1), std::chrono::hours(1)});
  ASSERT_TRUE(made->syncer().load().ok());
  auto service = app.services().add(std::move(made));
  ASSERT_TRUE(service);
  // The pointer that add returned is used from here on, since made has been moved from.
  service->runInBackground();
  auto started = StartSync(app, folder.string(), "laptop");
  ASSERT_TRUE(started.ok()) << started.error().message;
  fs::path mine = folder / "corvella" / "changes" / (*started)["device"].get<std::string>();
  ASSERT_TRUE(eventually([&] { return filesIn(mine) == 1; }));  // the base, from the first pass
  // Commits one transaction per call, and each becomes a change file of its own; the file counts
  // below rely on that.
  auto write = [&](const std::string& id) {
    auto db = app.db();
    auto tx = db->begin();
    ASSERT_TRUE(db->run("INSERT INTO notes (id, title, user_id, created_at) VALUES ('" + id +
                        "', 'Hi', 'u', 'x')")
                    .ok());
    ASSERT_TRUE(tx->commit().ok());
  };
  auto waiting = [&] { return (*GetSyncStatus(app))["waiting"].get<int>(); };

  // Puts the first pass two hours back, outside the one-hour interval, so the next write counts as
  // a lone one.
  clock.advance(std::chrono::hours(2));
  write("lone");
  EXPECT_TRUE(eventually([&] { return filesIn(mine) == 2 && waiting() == 0; })) << filesIn(mine);

  // The clock has not moved since the lone write's pass, so both writes fall within the hour after
  // it and must wait.
  write("burst-1");
  write("burst-2");
  EXPECT_EQ(waiting(), 2) << "a write soon after a pass waits for its burst to end";
  EXPECT_EQ(filesIn(mine), 2u);

  clock.advance(std::chrono::hours(2));
  write("after-a-quiet-hour");
  // The last pass is two hours old again, so this write sets one off at once and the waiting burst
  // goes along: 2 files already there plus 3 notes make 5.
  EXPECT_TRUE(eventually([&] { return filesIn(mine) == 5 && waiting() == 0; })) << filesIn(mine);
}

// Another machine's finished file is read at once when no pass ran lately
// (the quiet interval is an hour here, so only that can apply it in time).
TEST_F(SyncServiceTest, AFileFromAnotherMachineIsReadAtOnceWhenNoPassRanLately) {
  // The other machine is in the folder first; the first pass here finds it and watches its files.
  std::unique_ptr<Database> otherDb;
  {
    testing::ScopedEnv home("XDG_CONFIG_HOME", (config.root() / "desktop").string());
    auto opened = openDB(clock);
    ASSERT_TRUE(opened.ok());
    otherDb = std::move(*opened);
  }
  Syncer other(*otherDb, clock, config.root() / "desktop" / "attachments");
  ASSERT_TRUE(other.load().ok());
  ASSERT_TRUE(other.start(folder, "desktop").ok());
  ASSERT_TRUE(other.syncNow().ok());

  auto made = std::make_shared<SyncService>(
      app, app.db(), SyncService::Quiet{std::chrono::hours(1), std::chrono::hours(1)});
  ASSERT_TRUE(made->syncer().load().ok());
  auto service = app.services().add(std::move(made));
  ASSERT_TRUE(service);
  service->runInBackground();
  ASSERT_TRUE(StartSync(app, folder.string(), "laptop").ok());
  // Waits for the machine to be known and for the status event that comes at the end of a pass, so
  // that the clock is not moved while the first pass is still running.
  ASSERT_TRUE(eventually([&] {
    return (*GetSyncStatus(app))["machines"].size() == 1 && shell.eventCount("sync-status") >= 1;
  }));

  clock.advance(std::chrono::hours(2));
  auto tx = otherDb->begin();
  ASSERT_TRUE(otherDb
                  ->run("INSERT INTO notes (id, title, user_id, created_at) "
                        "VALUES ('from-desktop', 'Hello', 'u', 'x')")
                  .ok());
  ASSERT_TRUE(tx->commit().ok());
  ASSERT_TRUE(other.syncNow().ok());
  EXPECT_TRUE(eventually([&] {
    return app.db()->scalar("SELECT count(*) FROM notes WHERE id = 'from-desktop'").value() == 1;
  }));
}

// With an interval of 2000 ms, a pass 2000 ms ago gives no delay, while one 1999 ms ago gives the
// full 2000 ms and not the 1 ms left over. A negative age puts the last pass a minute in the
// future, as after the clock was set back; that too waits one interval, not the whole minute.
TEST(PassPacing, APassAtOnceOnlyWhenNoneRanWithinTheQuietInterval) {
  using std::chrono::milliseconds;
  const TimePoint t0 = testing::fixedNow();
  struct Case {
    const char* what;
    std::optional<milliseconds> passedBefore;  // how long before the event the last pass ran
    milliseconds delay;
  } cases[] = {
      {"no pass yet", std::nullopt, milliseconds(0)},
      {"a pass long ago", milliseconds(60000), milliseconds(0)},
      {"a pass exactly the interval ago", milliseconds(2000), milliseconds(0)},
      {"a pass just now", milliseconds(0), milliseconds(2000)},
      {"a pass within the interval", milliseconds(1999), milliseconds(2000)},
      {"the clock was set back", milliseconds(-60000), milliseconds(2000)},
  };
  for (const Case& c : cases) {
    // A new pacing for each case, so that no earlier case's pass is remembered.
    PassPacing pacing(milliseconds(2000));
    if (c.passedBefore) pacing.passed(t0 - *c.passedBefore);
    EXPECT_EQ(pacing.delayFor(t0), c.delay) << c.what;
  }
}

// The service is not put in the background here; the pass comes from the explicit SyncNow.
TEST_F(SyncServiceTest, StoppingKeepsTheFolderAndStopsSending) {
  ASSERT_TRUE(StartSync(app, folder.string(), "laptop").ok());
  ASSERT_TRUE(SyncNow(app).ok());
  auto stopped = StopSync(app);
  ASSERT_TRUE(stopped.ok());
  EXPECT_EQ((*stopped)["enabled"], false);
  EXPECT_TRUE((*stopped)["folder"].is_null());
  EXPECT_TRUE(fs::exists(folder / "corvella"));
  auto db = app.db();
  // An empty transaction must still commit once sync is stopped.
  ASSERT_TRUE(db->begin()->commit().ok());
  ASSERT_TRUE(
      db->run("INSERT INTO notes (id, title, user_id, created_at) VALUES ('n', 'Hi', 'u', 'x')")
          .ok());
  // Writes made while sync is off are not queued at all.
  EXPECT_EQ(db->scalar("SELECT count(*) FROM sync_outbox").value(), 0);
  EXPECT_EQ(SyncNow(app).error().message, "Sync is not set up on this machine");

  // The name can be set while sync is stopped, and the spaces around it are dropped.
  auto renamed = SetSyncMachineName(app, "  study  ");
  ASSERT_TRUE(renamed.ok());
  EXPECT_EQ((*renamed)["machineName"], "study");
}

}  // namespace
}  // namespace corvella
