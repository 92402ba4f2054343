#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvella::testing {

// A loopback connection to `port`, or -1; reads give up after `patience`.
inline int connectTo(int port, std::chrono::seconds patience = std::chrono::seconds(30)) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  timeval wait{static_cast<time_t>(patience.count()), 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Clients that open connections and send the request head a byte at a time,
// never finishing it, for as long as they live: the way a slow or hostile
// client holds a server's threads.
class SlowClients {
 public:
  SlowClients(int port, int count, std::string head) : head_(std::move(head)) {
    // Each sends its first byte at once, so the server has started on every one.
    for (int i = 0; i < count; ++i)
      if (int fd = connectTo(port); fd >= 0 && ::send(fd, head_.data(), 1, MSG_NOSIGNAL) == 1)
        sockets_.push_back(fd);
    trickler_ = std::thread([this] { trickle(); });
  }
  ~SlowClients() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    trickler_.join();
    for (int fd : sockets_) ::close(fd);
  }
  std::size_t connected() const { return sockets_.size(); }

 private:
  void trickle() {
    std::unique_lock lock(mutex_);
    for (std::size_t sent = 1; !done_; ++sent) {
      for (int fd : sockets_) (void)::send(fd, &head_[sent % head_.size()], 1, MSG_NOSIGNAL);
      // The pace of the attack, not a wait for a result.
      wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
    }
  }

  std::string head_;
  std::vector<int> sockets_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread trickler_;
};

// What a client that waits on one socket sees: every byte until the server
// hangs up, or "<no hang-up>" appended when its patience ran out first.
inline std::string readUntilClosed(int fd) {
  std::string answer;
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
    answer.append(buffer, static_cast<size_t>(n));
  if (n < 0) answer += "<no hang-up>";
  return answer;
}

// What came back for a request head announcing a body, while up to
// `bodyLimit` bytes of that body were being sent, and how many the server took
// before it answered and hung up.
struct HeadFirstExchange {
  std::string answer;
  std::size_t bodySent = 0;
};

inline HeadFirstExchange sendHeadThenBody(int port, const std::string& head,
                                          std::size_t bodyLimit) {
  HeadFirstExchange out;
  int fd = connectTo(port);
  if (fd < 0) return {"connect failed"};
  std::thread writer([fd, &head, &out, bodyLimit] {
    if (::send(fd, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size()))
      return;
    const std::string chunk(1 << 16, 'x');
    while (out.bodySent < bodyLimit) {
      const ssize_t n =
          ::send(fd, chunk.data(), std::min(chunk.size(), bodyLimit - out.bodySent), MSG_NOSIGNAL);
      if (n <= 0) break;  // the server hung up
      out.bodySent += static_cast<std::size_t>(n);
    }
  });
  out.answer = readUntilClosed(fd);
  ::shutdown(fd, SHUT_RDWR);
  writer.join();
  ::close(fd);
  return out;
}

// The backlog of this process's listening socket on `port` (TCP_INFO reports
// it for a listener), or -1 when there is none.
inline int listenBacklog(int port) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    int fd = 0;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (...) {
      continue;
    }
    int listening = 0;
    socklen_t size = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET || ntohs(address.sin_port) != port)
      continue;
    tcp_info info{};
    socklen_t infoSize = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoSize) == 0)
      return static_cast<int>(info.tcpi_sacked);
  }
  return -1;
}

}  // namespace corvella::testing
