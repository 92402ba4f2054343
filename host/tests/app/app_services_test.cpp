#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "support/fake_shell.h"

namespace corvella {
namespace {

// Services that write their name into a shared list when they stop.
struct Stops {
  std::vector<std::string> order;
};

template <int N>
struct Service {
  Service(Stops& stops, std::string name) : stops(stops), name(std::move(name)) {}
  ~Service() { stops.order.push_back(name); }
  Stops& stops;
  std::string name;
};
using Reminders = Service<1>;
using Clipper = Service<2>;
using Sync = Service<3>;

TEST(AppServices, StopAllLetsGoOfTheServicesNewestFirstAndOnlyOnce) {
  Stops stops;
  AppServices services;
  ASSERT_NE(services.add(std::make_shared<Reminders>(stops, "reminders")), nullptr);
  ASSERT_NE(services.add(std::make_shared<Clipper>(stops, "clipper")), nullptr);
  ASSERT_NE(services.add(std::make_shared<Sync>(stops, "sync")), nullptr);
  EXPECT_TRUE(stops.order.empty());

  services.stopAll();
  EXPECT_EQ(stops.order, (std::vector<std::string>{"sync", "clipper", "reminders"}));
  EXPECT_EQ(services.find<Clipper>(), nullptr);
  services.stopAll();
  EXPECT_EQ(stops.order.size(), 3u);
}

TEST(AppServices, ASecondServiceOfATypeIsNotTakenOn) {
  Stops stops;
  AppServices services;
  auto first = std::make_shared<Clipper>(stops, "first");
  EXPECT_EQ(services.add(first), first);
  {
    auto second = std::make_shared<Clipper>(stops, "second");
    EXPECT_EQ(services.add(second), first) << "the running one is answered";
    EXPECT_EQ(second.use_count(), 1) << "the second is not held";
  }
  EXPECT_EQ(stops.order, std::vector<std::string>{"second"});
  EXPECT_EQ(services.find<Clipper>(), first);
  EXPECT_EQ(services.find<Sync>(), nullptr);

  first.reset();
  services.stopAll();
  EXPECT_EQ(stops.order, (std::vector<std::string>{"second", "first"}));
}

TEST(AppServices, NothingIsTakenOnOnceStoppingHasBegun) {
  Stops stops;
  AppServices services;
  services.stopAll();
  EXPECT_TRUE(services.stopping());
  auto late = std::make_shared<Sync>(stops, "late");
  EXPECT_EQ(services.add(late), nullptr);
  EXPECT_EQ(late.use_count(), 1);
  EXPECT_EQ(services.find<Sync>(), nullptr);
}

// A service may look at the holder while it stops: the holder's lock is not
// held then, and the services started before it still run.
struct LooksBack {
  LooksBack(AppServices& services, bool& sawOlder) : services(services), sawOlder(sawOlder) {}
  ~LooksBack() { sawOlder = services.find<Reminders>() != nullptr; }
  AppServices& services;
  bool& sawOlder;
};

TEST(AppServices, AStoppingServiceMayCallBackIn) {
  Stops stops;
  bool sawOlder = false;
  AppServices services;
  services.add(std::make_shared<Reminders>(stops, "reminders"));
  services.add(std::make_shared<LooksBack>(services, sawOlder));
  services.stopAll();
  EXPECT_TRUE(sawOlder);
  EXPECT_EQ(stops.order, std::vector<std::string>{"reminders"});
}

TEST(AppServices, TheAppStopsItsServicesBeforeItsWorkerPool) {
  ManualClock clock{TimePoint{}};
  testing::FakeNotifier notifier;
  Stops stops;
  App app{clock, notifier};
  // A task on the pool that still uses the service when stopping begins.
  auto service = std::make_shared<Sync>(stops, "sync");
  app.services().add(service);
  std::promise<void> running;
  std::promise<void> release;
  app.workers().submit([held = service, &running, gate = release.get_future().share()] {
    running.set_value();
    gate.wait();
  });
  service.reset();
  running.get_future().wait();
  std::thread quit([&] { app.stopBackgroundTasks(); });
  // The holder has let go; the task's copy keeps the service until it ends,
  // and the pool's stop waits for that.
  while (!app.services().stopping()) std::this_thread::yield();
  EXPECT_TRUE(stops.order.empty());
  release.set_value();
  quit.join();
  EXPECT_EQ(stops.order, std::vector<std::string>{"sync"});
  EXPECT_FALSE(app.workers().submit([] {}));
}

}  // namespace
}  // namespace corvella
