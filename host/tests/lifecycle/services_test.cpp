/*
 * Runs the real start-up and shut-down hooks and checks which background services live in between.
 * The app holds its services by type, so comparing pointers from two lookups shows whether a
 * service was started again. Weak pointers then show that shutdown released the services and the
 * databases, and a request to the clipper's port shows whether it still listens.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "clipper/clipper_service.h"
#include "lifecycle/hooks.h"
#include "reminders/scheduler_task.h"
#include "lifecycle/lifecycle_fixture.h"
#include "support/app_fixture.h"
#include "support/scoped_env.h"
#include "sync/sync_service.h"

namespace corvella {
namespace {

using testing::FakeShell;

struct ServicesTest : testing::LifecycleTest {

  int statusEvents() const {
    int n = 0;
    // Adds the comparison as 0 or 1.
    for (const auto& e : shell.events) n += e.name == "clipper-status";
    return n;
  }
  // Any response counts as an answer, whatever its status; a failed connection gives false.
  static bool answers(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds(5));
    return static_cast<bool>(client.Get("/ping", {{"Host", "127.0.0.1:" + std::to_string(port)}}));
  }
};

TEST_F(ServicesTest, ASecondStartupStartsNothingTwiceAndShutdownStopsEverything) {
  ASSERT_TRUE(startup(app, shell, {}).ok());
  // A weak pointer watches the database without keeping it open, which the last check depends on.
  std::weak_ptr<Database> firstDb = app.db();
  auto clipper = app.services().find<ClipperService>();
  auto reminders = app.services().find<ReminderScheduler>();
  auto sync = app.services().find<SyncService>();
  ASSERT_TRUE(clipper && reminders && sync);
  // Read now, because the clipper is gone by the time the port is tried again.
  const int port = *clipper->port();

  ASSERT_TRUE(startup(app, shell, {}).ok());
  EXPECT_EQ(app.services().find<ClipperService>(), clipper);
  EXPECT_EQ(app.services().find<ReminderScheduler>(), reminders);
  EXPECT_EQ(app.services().find<SyncService>(), sync);
  EXPECT_EQ(statusEvents(), 1) << "one clipper, told once";
  EXPECT_TRUE(answers(port));

  std::weak_ptr<ClipperService> clipperGone = clipper;
  std::weak_ptr<SyncService> syncGone = sync;
  // The test's own references have to go first, or the services would outlive shutdown and the
  // expiry checks would fail.
  clipper.reset(), reminders.reset(), sync.reset();
  std::weak_ptr<Database> secondDb = app.db();
  shutdown(app);
  EXPECT_TRUE(clipperGone.expired());
  EXPECT_TRUE(syncGone.expired());
  EXPECT_FALSE(answers(port));
  EXPECT_TRUE(firstDb.expired() && secondDb.expired()) << "no service keeps a database open";
}

// The quit stops the services while start-up, or a call still running, may
// yet ask for one: none starts, and the database closes all the same.
TEST_F(ServicesTest, NoServiceStartsOnceTheQuitHasStoppedThem) {
  ASSERT_TRUE(startup(app, shell, {}).ok());
  std::weak_ptr<Database> db = app.db();
  stopBackgroundWork(app);
  EXPECT_EQ(clipperStatus(app).problem, "not started");

  startReminderScheduler(app);
  // The start call reports nothing back here, so the lookup is what shows that no scheduler was
  // started.
  EXPECT_EQ(app.services().find<ReminderScheduler>(), nullptr);
  auto clipper = startClipperServer(app, 0);
  ASSERT_FALSE(clipper.ok()) << "listening on " << *clipper;
  EXPECT_EQ(clipper.error().message, "start clipper: the program is quitting");
  auto sync = syncServiceOf(app);
  ASSERT_FALSE(sync.ok());
  EXPECT_EQ(sync.error().message, "the program is quitting");

  // The services are already stopped at this point, and the refused starts must not have left
  // anything that holds the database.
  shutdown(app);
  EXPECT_TRUE(db.expired());
}

}  // namespace
}  // namespace corvella
