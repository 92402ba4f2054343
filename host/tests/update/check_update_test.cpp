/*
 * Runs the update check against a real HTTPS server on the loopback address, so that certificate
 * checks, time limits and body limits are exercised together. Each server case starts its own
 * server, points CheckUpdate() at it through two environment variables, and compares the whole
 * answer with the expected one. The certificate is made once for the suite and shared. Separate
 * tests cover a port with no server, the JSON encoding and the reading of the endpoint from the
 * environment.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "support/temp_config.h"
#include "support/eventually.h"
#include "test_certificate.h"
#include "update/check_update.h"

namespace corvella::testing {
namespace {

// Sets an environment variable for one scope and puts the old value back after.
class ScopedEnv {
 public:
  // An empty value removes the variable instead of setting it to an empty text. The name is kept
  // as a pointer, so it must outlive this object; callers pass literals.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value.empty())
      ::unsetenv(name);
    else
      ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (previous_)
      ::setenv(name_, previous_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // No value means the variable was not set before, which differs from set but empty.
  std::optional<std::string> previous_;
};

// How the fake update server behaves for one case.
struct ServerCase {
  const char* name;
  int status = 200;
  std::string body;
  // The handler sleeps this long before it fills in the answer.
  int stallSeconds = 0;
  bool trusted = true;  // false: the check runs without the test's certificate
  std::string host = "127.0.0.1";
};

// An HTTPS server on a free loopback port that answers the update path as a case says.
class FakeUpdateServer {
 public:
  FakeUpdateServer(const TestCertificate& cert, const ServerCase& c)
      : server_(cert.certFile.c_str(), cert.keyFile.c_str()) {
    // The case is copied into the handler, which runs on the server's threads.
    server_.Get(kUpdatePath, [c](const httplib::Request&, httplib::Response& res) {
      if (c.stallSeconds) std::this_thread::sleep_for(std::chrono::seconds(c.stallSeconds));
      res.status = c.status;
      res.set_content(c.body, "application/json");
    });
    // Binding comes before the thread starts, so the port is known once the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FakeUpdateServer() {
    // stop() has no effect on a server that is not running yet; without this wait an early stop
    // could be lost and join() would hang.
    eventually([this] { return server_.is_running(); });
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

class CheckUpdateTest : public ::testing::Test {
 protected:
  // The directory must exist before the certificate is written into it, and teardown goes the
  // other way round.
  static void SetUpTestSuite() {
    dir_ = new TempConfig;
    cert_ = new TestCertificate(makeSelfSignedCertificate(dir_->root()));
  }
  static void TearDownTestSuite() {
    delete cert_;
    delete dir_;
  }

  // Runs the bound operation against a fake server set up as the case says.
  UpdateInfo checkAgainst(const ServerCase& c) {
    // The server comes first because its port goes into the host variable.
    FakeUpdateServer server(*cert_, c);
    ScopedEnv host("CORVELLA_UPDATE_HOST", c.host + ":" + std::to_string(server.port()));
    // For an untrusted case the empty text unsets the variable, so no CA file is given and the
    // self-signed certificate is refused.
    ScopedEnv ca("CORVELLA_UPDATE_CA_FILE", c.trusted ? cert_->certFile.string() : "");
    return CheckUpdate();
  }

  static inline TempConfig* dir_ = nullptr;
  static inline TestCertificate* cert_ = nullptr;
};

// What a failed check answers: only the running version is filled in. The literal must match
// kVersion.
const UpdateInfo kEmpty{"", "", false, "1.0.0"};

void expectInfo(const UpdateInfo& got, const UpdateInfo& want) {
  EXPECT_EQ(got.version, want.version);
  EXPECT_EQ(got.url, want.url);
  EXPECT_EQ(got.available, want.available);
  EXPECT_EQ(got.current, want.current);
}

TEST_F(CheckUpdateTest, ReadsTheDocumentAndComparesVersionsAsText) {
  const std::string url = "https://example.test/download";
  // Valid JSON padded past the cap: what is cut off is white space, so it still parses.
  const std::string padded = R"({"version":"0.9.0","url":"x"})" + std::string(70 * 1024, ' ');
  // An update counts as available when its version is not empty and differs from the running one,
  // so 0.9.0 against 1.0.0 gives true. An address that is not https with a host is cleared while
  // the version stays; that is why the padded document's "x" comes back empty.
  struct Case {
    ServerCase server;
    UpdateInfo want;
  } cases[] = {
      {{"same version", 200, R"({"version":"1.0.0","url":"https://example.test/download"})"},
       {"1.0.0", url, false, "1.0.0"}},
      {{"older version", 200, R"({"version":"0.9.0","url":"https://example.test/download"})"},
       {"0.9.0", url, true, "1.0.0"}},
      {{"newer version", 200, R"({"version":"1.1.0","url":"","notes":"ignored"})"},
       {"1.1.0", "", true, "1.0.0"}},
      {{"empty version", 200, R"({"version":"","url":"https://example.test/download"})"},
       {"", url, false, "1.0.0"}},
      {{"no version", 200, R"({"url":"https://example.test/download"})"}, {"", url, false, "1.0.0"}},
      {{"null members", 200, R"({"version":null,"url":null})"}, kEmpty},
      {{"padded past the cap", 200, padded}, {"0.9.0", "", true, "1.0.0"}},
      {{"plain http download", 200, R"({"version":"1.1.0","url":"http://example.test/download"})"},
       {"1.1.0", "", true, "1.0.0"}},
      {{"another scheme", 200, R"({"version":"1.1.0","url":"smb://example.test/setup"})"},
       {"1.1.0", "", true, "1.0.0"}},
      {{"https without a host", 200, R"({"version":"1.1.0","url":"https:///setup"})"},
       {"1.1.0", "", true, "1.0.0"}},
      {{"upper-case https", 200, R"({"version":"1.1.0","url":"HTTPS://example.test/d"})"},
       {"1.1.0", "HTTPS://example.test/d", true, "1.0.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server.name);
    expectInfo(checkAgainst(c.server), c.want);
  }
}

TEST_F(CheckUpdateTest, AnswersTheEmptyResultForEveryFailure) {
  // Read normally, this would give version 0.9.0 and available true, so an empty result proves
  // that the answer was rejected.
  const std::string version = R"({"version":"0.9.0","url":"u"})";
  // The long address pushes the closing quote past the size cap, so unlike the padded document
  // above, the part that is kept is not valid JSON.
  const std::string oversized = R"({"version":"0.9.0","url":")" + std::string(70 * 1024, 'x') + "\"}";
  // The six-second stall must stay longer than kUpdateTimeLimitSeconds, or that case would get a
  // normal answer.
  const ServerCase cases[] = {
      {"not found", 404, version},
      {"server error", 500, version},
      {"redirect", 302, version},
      {"broken JSON", 200, R"({"version":)"},
      {"not an object", 200, R"(["0.9.0"])"},
      {"numeric version", 200, R"({"version":2,"url":"u"})"},
      {"empty body", 200, ""},
      {"cut inside a string", 200, oversized},
      {"untrusted certificate", 200, version, 0, false},
      {"certificate for another name", 200, version, 0, true, "localhost"},
      {"stalls for 6 seconds", 200, version, 6},
  };
  for (const ServerCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectInfo(checkAgainst(c), kEmpty);
  }
}

// A loopback port that was free a moment ago, so nothing listens on it.
int unusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system to pick a free one, which getsockname then reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST(CheckUpdate, FailsQuietlyWithNoServer) {
  // Calls checkUpdateAt directly, so the environment plays no part. No response ever sets the
  // status, which stays 0 and gives the empty result.
  expectInfo(checkUpdateAt({"127.0.0.1", unusedPort(), ""}), kEmpty);
}

TEST(UpdateInfo, EncodesItsMembersInOrder) {
  // The angle brackets must come out as they are, not as escapes.
  EXPECT_EQ(toJson({"0.9.0", "https://example.test/<dl>", true, "1.0.0"}).dump(),
            R"({"version":"0.9.0","url":"https://example.test/<dl>","available":true,"current":"1.0.0"})");
}

TEST(UpdateEndpoint, ReadsHostPortAndCaFileFromTheEnvironment) {
  struct Case {
    const char* host;
    const char* ca;
    UpdateEndpoint want;
  } cases[] = {
      {"", "", {kDefaultUpdateHost, 443, ""}},
      {"127.0.0.1:8443", "/tmp/ca.pem", {"127.0.0.1", 8443, "/tmp/ca.pem"}},
      {"updates.example.test", "", {"updates.example.test", 443, ""}},
      {"[::1]:9443", "", {"::1", 9443, ""}},
      {"[::1]", "", {"::1", 443, ""}},
      {"::1", "", {"::1", 443, ""}},
      {"host:notaport", "", {"host:notaport", 443, ""}},
      {"host:70000", "", {"host:70000", 443, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    ScopedEnv host("CORVELLA_UPDATE_HOST", c.host);
    ScopedEnv ca("CORVELLA_UPDATE_CA_FILE", c.ca);
    const UpdateEndpoint got = updateEndpoint();
    EXPECT_EQ(got.host, c.want.host);
    EXPECT_EQ(got.port, c.want.port);
    EXPECT_EQ(got.caFile, c.want.caFile);
  }
}

}  // namespace
}  // namespace corvella::testing
