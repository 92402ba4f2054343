#include <fstream>
#include <thread>
#include <vector>

#include "clipper_fixture.h"
#include "support/slow_clients.h"

namespace corvella::testing {
namespace {

// This process's resident memory, in MiB.
long residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE) / (1 << 20);
}

TEST_F(ClipperTest, LargeBodiesAreNotHeldOnceAnswered) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's allocator holds freed memory in quarantine";
#endif
  // Sent from one small buffer by raw sockets, so only the server's share of memory counts.
  constexpr int kRequests = 12;
  constexpr std::size_t kBody = kClipperMaxBody - 1024;
  const std::string head =
      "POST /notes HTTP/1.1\r\nHost: " + ourHost() + "\r\nX-Corvella-Token: " + token +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n";
  const long before = residentMiB();
  std::vector<std::string> answers(kRequests);
  std::vector<std::thread> clients;
  for (int i = 0; i < kRequests; ++i)
    clients.emplace_back([&, i] { answers[i] = sendHeadThenBody(port, head, kBody).answer; });
  for (auto& client : clients) client.join();
  for (const auto& answer : answers)
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << answer.substr(0, 200);
  // Each body was read whole (32 MiB, over 380 MiB in all); none of it stays.
  EXPECT_LT(residentMiB() - before, 64);
}

}  // namespace
}  // namespace corvella::testing
