/*
 * Checks how the clipper chooses its port, reports its state and wins back a port that another
 * program holds. startClipperServer returns the bound port or an error, and clipperStatus(app)
 * tells the same outcome afterwards. After a failed bind it keeps trying in the background at the
 * given interval until it succeeds or stopBackgroundTasks is called. HeldPort plays the other
 * program, so a test can decide when the port comes free.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "clipper/clipper_port.h"
#include "clipper/clipper_server.h"
#include "support/app_fixture.h"
#include "support/eventually.h"
#include "support/scoped_env.h"

namespace corvella::testing {
namespace {

using namespace std::chrono_literals;

// Unset and empty both mean the default port, and 0 is accepted as a request for a free one.
// Anything else must be decimal digits from start to end and at most 65535, so "12 " with its
// trailing space and "0x50" are refused. The error names the variable.
TEST(ClipperPortSetting, ReadsTheEnvironmentAndRefusesWhatIsNotAPort) {
  struct Case {
    std::optional<std::string> value;
    std::optional<int> port;  // nothing: refused
  } cases[] = {
      {std::nullopt, kClipperPort}, {"", kClipperPort}, {"0", 0},          {"5123", 5123},
      {"65535", 65535},             {"65536", {}},      {"-1", {}},        {"abc", {}},
      {"12 ", {}},                  {"999999", {}},     {"0x50", {}},
  };
  for (const auto& c : cases) {
    ScopedEnv env("CORVELLA_CLIPPER_PORT", c.value);
    auto port = clipperPortSetting();
    SCOPED_TRACE(c.value.value_or("(unset)"));
    ASSERT_EQ(port.ok(), c.port.has_value());
    if (c.port) EXPECT_EQ(*port, *c.port);
    else EXPECT_NE(port.error().message.find("CORVELLA_CLIPPER_PORT"), std::string::npos);
  }
}

// A listening socket on a free loopback port, standing for another program.
class HeldPort {
 public:
  HeldPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port stays 0 and bind picks a free one; getsockname then tells which. If any
    // step fails, port_ stays 0, which the test can assert on.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd_, 1) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~HeldPort() { release(); }
  // Keeps its value after release(), so a test can still name the port it has just freed.
  int port() const { return port_; }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the socket as closed, so the destructor does not close the same number again after an
    // early release.
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class ClipperStatusTest : public AppTest {
 protected:
  void TearDown() override { app.stopBackgroundTasks(); }

  std::vector<nlohmann::json> statusEvents() {
    std::vector<nlohmann::json> found;
    for (const auto& e : shell.events)
      if (e.name == "clipper-status") found.push_back(e.payload);
    return found;
  }
};

TEST_F(ClipperStatusTest, ATakenPortIsToldAndTriedAgainUntilItComesFree) {
  HeldPort other;
  ASSERT_GT(other.port(), 0);
  ::testing::internal::CaptureStdout();
  auto bound = startClipperServer(app, other.port(), 20ms);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // The call reports the failure at once, although the retries go on every 20 ms behind it.
  ASSERT_FALSE(bound.ok());
  EXPECT_NE(printed.find("Address already in use"), std::string::npos) << printed;
  const ClipperStatus refused = clipperStatus(app);
  EXPECT_FALSE(refused.listening);
  EXPECT_EQ(refused.port, other.port());
  EXPECT_NE(refused.problem.find("Address already in use"), std::string::npos) << refused.problem;

  other.release();
  ASSERT_TRUE(eventually([&] { return clipperStatus(app).listening; })) << clipperStatus(app).problem;
  const ClipperStatus listening = clipperStatus(app);
  EXPECT_EQ(listening.port, other.port());
  EXPECT_EQ(listening.problem, "");

  httplib::Client client("127.0.0.1", other.port());
  auto answer = client.Get("/ping", {{"Host", "127.0.0.1:" + std::to_string(other.port())}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // Retries that met the same refusal said nothing new.
  auto events = statusEvents();
  // One event for the first refusal and one for the moment it starts listening.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.back()["listening"], true);
}

TEST_F(ClipperStatusTest, PortZeroListensOnAFreePortAndStopEndsTheRetries) {
  ScopedEnv env("CORVELLA_CLIPPER_PORT", "0");
  auto bound = startClipperServer(app);
  ASSERT_TRUE(bound.ok()) << bound.error().message;
  // The real port is returned in place of the 0 asked for.
  EXPECT_GT(*bound, 0);
  EXPECT_TRUE(clipperStatus(app).listening);
  EXPECT_EQ(clipperStatus(app).port, *bound);

  // A clipper waiting for a taken port stops at once with the program, long before its next try.
  App other{clock, notifier};
  HeldPort held;
  ASSERT_FALSE(startClipperServer(other, held.port(), 1h).ok());
  const auto began = std::chrono::steady_clock::now();
  other.stopBackgroundTasks();
  // The next try is an hour away, so finishing within 30 seconds proves that stopping interrupts
  // the wait. The wide margin allows for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 30s);
  EXPECT_EQ(clipperStatus(other).problem, "not started");
}

TEST(ClipperStatusOfASetting, ABadSettingIsTheProblemShown) {
  TempConfig config;
  ManualClock clock{fixedNow()};
  FakeNotifier notifier;
  App app{clock, notifier};
  ScopedEnv env("CORVELLA_CLIPPER_PORT", "forty");
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(startClipperServer(app).ok());
  (void)::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(clipperStatus(app).listening);
  // The problem quotes the refused value, so whoever reads the status can see what was set.
  EXPECT_NE(clipperStatus(app).problem.find("forty"), std::string::npos);
}

}  // namespace
}  // namespace corvella::testing
