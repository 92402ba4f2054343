/*
 * Parks sockets on one epoll thread until a full request head has been read, then passes the
 * socket and its bytes to the ready callback. admit() forwards a head that is already complete, or
 * files the socket in the map and the epoll set and wakes run(), which alternates between reading
 * ready sockets and expiring late ones. The map and the stop flag are shared between threads under
 * mutex_; the callback runs with it released, so it may admit again. A socket in the map belongs
 * to the room, which closes it unless the callback takes it.
 */
#include "http/httplib/head_waiting_room.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace corvella {
namespace {

constexpr const char* kTimedOut =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr const char* kTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: "
    "0\r\n\r\n";
constexpr std::size_t kReadChunk = 4096;

bool headComplete(const std::string& head, std::size_t from) {
  // Steps back three bytes so that a terminator split between reads is found: with 100 bytes
  // ending in "\r\n\r" and then "\n" arriving, the search starts at 97 and matches there.
  from = from < 3 ? 0 : from - 3;
  return head.find("\r\n\r\n", from) != std::string::npos ||
         head.find("\n\n", from) != std::string::npos;
}

}  // namespace

HeadWaitingRoom::HeadWaitingRoom(Limits limits, Ready ready)
    : limits_(limits), ready_(std::move(ready)) {
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  // Started last, because run() uses both descriptors at once.
  thread_ = std::thread([this] { run(); });
}

HeadWaitingRoom::~HeadWaitingRoom() {
  stop();
  ::close(epoll_);
  ::close(wake_);
}

void HeadWaitingRoom::admit(int socket, std::string buffered, unsigned served) {
  std::unique_lock lock(mutex_);
  if (stopped_) {
    ::close(socket);
    return;
  }
  // A next request sent together with the last (pipelined) needs no waiting.
  if (headComplete(buffered, 0)) {
    // ready_ must run without the mutex, which is not recursive: a callback that admits a socket
    // again would deadlock.
    lock.unlock();
    ready_(socket, std::move(buffered), served);
    return;
  }
  ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
  if (waiting_.size() >= limits_.maxWaiting) {
    // The nearest deadline decides, not the time of arrival: with 5 s idle and 10 s for a head, a
    // connection idle for 1 s goes before a head that has waited 5 s.
    auto oldest = std::min_element(
        waiting_.begin(), waiting_.end(),
        [](const auto& a, const auto& b) { return a.second.deadline < b.second.deadline; });
    letGo(oldest->first);
  }
  // Pipelined bytes mean that the next request has begun, so such a connection gets the head
  // deadline and, if late, a 408.
  const bool idle = served > 0 && buffered.empty();
  const auto wait = idle ? limits_.idle : limits_.deadline;
  waiting_[socket] =
      Waiting{std::move(buffered), std::chrono::steady_clock::now() + wait, served, idle};
  // Edge-triggered: a head that is still short wakes the room only when more of it arrives.
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
  event.data.fd = socket;
  ::epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
  // With an empty room the thread sleeps without a timeout; unless woken, it would not notice this
  // entry's deadline.
  const std::uint64_t one = 1;
  (void)!::write(wake_, &one, sizeof one);  // the earliest deadline may have changed
}

void HeadWaitingRoom::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopped_ = true;
  }
  const std::uint64_t one = 1;
  (void)!::write(wake_, &one, sizeof one);
  // Joined with the mutex released, since run() needs it to see stopped_. Afterwards admit() adds
  // nothing more, so the remaining sockets can be closed.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  for (const auto& [socket, waiting] : waiting_) ::close(socket);
  waiting_.clear();
}

// Tries the send once without blocking, since a client that does not read would otherwise hold up
// the whole room. The entry is erased, so callers must not use its iterator or head afterwards.
void HeadWaitingRoom::refuse(int socket, const char* answer) {
  (void)!::send(socket, answer, std::strlen(answer), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
  ::close(socket);
  waiting_.erase(socket);
}

void HeadWaitingRoom::letGo(int socket) {
  auto found = waiting_.find(socket);
  if (found == waiting_.end()) return;
  if (!found->second.idle) return refuse(socket, kTimedOut);
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
  ::close(socket);
  waiting_.erase(found);
}

int HeadWaitingRoom::waitMilliseconds() {
  if (waiting_.empty()) return -1;
  auto earliest = waiting_.begin()->second.deadline;
  for (const auto& [socket, waiting] : waiting_) earliest = std::min(earliest, waiting.deadline);
  // Rounded up, so 0.4 ms left waits 1 ms instead of spinning on 0 until the deadline. A deadline
  // beyond the 60 s cap only causes an extra pass of the loop.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(earliest - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
}

void HeadWaitingRoom::run() {
  std::array<epoll_event, 64> events{};
  for (;;) {
    int timeout;
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      timeout = waitMilliseconds();
    }
    const int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
    for (int i = 0; i < count; ++i) {
      if (events[i].data.fd == wake_) {
        std::uint64_t drained;
        (void)!::read(wake_, &drained, sizeof drained);
        continue;
      }
      readFrom(events[i].data.fd);
    }
    expire();
  }
}

void HeadWaitingRoom::readFrom(int socket) {
  std::unique_lock lock(mutex_);
  auto found = waiting_.find(socket);
  // Another thread's admit() may have dropped this socket after epoll_wait reported it.
  if (found == waiting_.end()) return;
  std::string& head = found->second.head;
  if (found->second.idle) {
    // The next request has begun: from here it has the whole head deadline.
    found->second.idle = false;
    found->second.deadline = std::chrono::steady_clock::now() + limits_.deadline;
  }
  // Edge-triggered events are not repeated for bytes left behind, so this reads until the head is
  // complete or the socket has no more.
  for (;;) {
    const std::size_t before = head.size();
    head.resize(before + kReadChunk);
    const ssize_t got = ::recv(socket, head.data() + before, kReadChunk, 0);
    head.resize(before + std::max<ssize_t>(got, 0));
    if (got > 0) {
      // Tested before the cap, because the chunk that ends the head may also carry body bytes that
      // push the size over it.
      if (headComplete(head, before)) break;
      if (head.size() > limits_.maxHeadBytes) return refuse(socket, kTooLarge);
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got < 0 && errno == EINTR) continue;
    // The client went away (or failed) before its head was complete.
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    ::close(socket);
    waiting_.erase(found);
    return;
  }
  // Moved out before the erase, as head refers into the map entry.
  std::string complete = std::move(head);
  const unsigned served = found->second.served;
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
  waiting_.erase(found);
  lock.unlock();
  ready_(socket, std::move(complete), served);
}

void HeadWaitingRoom::expire() {
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // Collected first, because letGo() erases from the map being walked.
  std::vector<int> late;
  for (const auto& [socket, waiting] : waiting_)
    if (waiting.deadline <= now) late.push_back(socket);
  for (int socket : late) letGo(socket);
}

}  // namespace corvella
