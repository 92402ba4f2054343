#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "lifecycle/hooks.h"
#include "shell/web/web_server.h"
#include "shell/web/web_shell.h"
#include "support/fake_shell.h"
#include "support/scoped_env.h"
#include "support/temp_config.h"

namespace corvella::testing {

// The browser host as corvella-serve runs it, on a free loopback port with a
// temporary configuration folder, and a real HTTP client to talk to it. The
// body cap, the head deadline and keep-alive are small so tests reach them quickly.
class WebServerTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kBodyCap = 4096;
  // The clipper takes a free port: a Corvella running beside the tests keeps its own.
  ScopedEnv clipperPort{"CORVELLA_CLIPPER_PORT", "0"};

  void SetUp() override {
    auto started = server.start();
    ASSERT_TRUE(started.ok()) << started.error().message;
    auto opened = startup(app, shell, {});
    ASSERT_TRUE(opened.ok()) << opened.error().message;
  }

  void TearDown() override {
    server.stop();
    server.wait();
    shutdown(app);
  }

  httplib::Client client() const {
    httplib::Client c("127.0.0.1", server.port());
    c.set_read_timeout(30);
    return c;
  }

  httplib::Headers session() const { return {{"X-Corvella-Session", server.token()}}; }

  std::string cookie() const {
    return "corvella-session-" + std::to_string(server.port()) + "=" + server.token();
  }

  std::string hostPort(const std::string& host) const {
    return host + ":" + std::to_string(server.port());
  }

  // One bound operation over POST /api/call; the parsed answer.
  nlohmann::json call(const std::string& op, const nlohmann::json& args) {
    auto res = client().Post("/api/call", session(),
                             nlohmann::json{{"op", op}, {"args", args}}.dump(), "application/json");
    if (!res) {
      ADD_FAILURE() << op << ": no answer: " << httplib::to_string(res.error());
      return nullptr;
    }
    EXPECT_EQ(res->status, 200) << op;
    return nlohmann::json::parse(res->body);
  }

  TempConfig config;
  ManualClock clock{fixedNow()};
  FakeNotifier notifier;
  App app{clock, notifier};
  WebShell shell;
  WebServer server{app,
                   shell,
                   {.port = 0,
                    .maxBodyBytes = kBodyCap,
                    .headDeadline = std::chrono::seconds(1),
                    .keepAlive = std::chrono::milliseconds(50)}};
};

}  // namespace corvella::testing
