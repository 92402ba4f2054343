/*
 * Reads and writes a socket with a time limit on each wait, serving what its buffer holds before
 * asking for more. The constructor's `head` seeds that buffer; reads drain it first, then refill
 * it or receive straight into the caller's memory. Two counters run apart: taken_ grows as bytes
 * are handed out, bodyBytes_ as they arrive from the socket, so the head counts only in the first.
 */
#include "http/httplib/connection_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvella {
namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

using Clock = std::chrono::steady_clock;

// Less than a millisecond left rounds down to 0, which makes poll check without waiting; the cap
// keeps a long timeout within int.
int millisecondsLeft(Clock::time_point deadline) {
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, std::string head,
                                   std::chrono::microseconds readTimeout,
                                   std::chrono::microseconds writeTimeout)
    : socket_(socket),
      buffer_(std::move(head)),
      readTimeout_(readTimeout),
      writeTimeout_(writeTimeout) {}

// The deadline is fixed once, so a poll interrupted by a signal resumes with the time left, not
// the full timeout.
bool ConnectionStream::waitFor(short events, std::chrono::microseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    pollfd entry{socket_, events, 0};
    const int ready = ::poll(&entry, 1, millisecondsLeft(deadline));
    // A hangup or error counts as ready, so that the recv or send that follows reports it.
    if (ready > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool ConnectionStream::is_readable() const {
  return offset_ < buffer_.size() || waitFor(POLLIN, readTimeout_);
}

bool ConnectionStream::is_writable() const {
  // Looks for a hangup or error first, because waitFor would answer true for either.
  pollfd entry{socket_, POLLOUT, 0};
  if (::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR))) return false;
  return waitFor(POLLOUT, writeTimeout_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  const ssize_t got = readSome(ptr, size);
  if (got > 0) taken_ += static_cast<size_t>(got);
  return got;
}

// Discards through read, so skipped bytes count in taken_ too; false means the stream ended,
// failed or timed out first.
bool ConnectionStream::skip(std::size_t count) {
  char sink[4096];
  while (count > 0) {
    const ssize_t got = read(sink, std::min(count, sizeof sink));
    if (got <= 0) return false;
    count -= static_cast<size_t>(got);
  }
  return true;
}

ssize_t ConnectionStream::readSome(char* ptr, size_t size) {
  // With the buffer empty, a 100-byte read fetches up to 16384 bytes and keeps the rest for later
  // calls; a read of 16384 or more bypasses the buffer.
  if (offset_ == buffer_.size() && size < kReadChunk) {
    // Small reads (httplib takes lines a byte at a time) come from a buffer.
    buffer_.resize(kReadChunk);
    const ssize_t got = receive(buffer_.data(), kReadChunk);
    buffer_.resize(got > 0 ? static_cast<size_t>(got) : 0);
    offset_ = 0;
    if (got <= 0) return got;
  }
  if (offset_ < buffer_.size()) {
    const size_t count = std::min(size, buffer_.size() - offset_);
    std::memcpy(ptr, buffer_.data() + offset_, count);
    offset_ += count;
    return static_cast<ssize_t>(count);
  }
  return receive(ptr, size);
}

ssize_t ConnectionStream::receive(char* ptr, size_t size) {
  for (;;) {
    if (!waitFor(POLLIN, readTimeout_)) return -1;
    const ssize_t got = ::recv(socket_, ptr, size, 0);
    if (got >= 0) {
      bodyBytes_ += static_cast<size_t>(got);
      return got;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
  }
}

// Answers the full size or -1, never a partial count. The timeout restarts before each send, so it
// limits a stall, not the whole write.
ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  size_t sent = 0;
  while (sent < size) {
    if (!waitFor(POLLOUT, writeTimeout_)) return -1;
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by default
    // ends the process.
    const ssize_t put = ::send(socket_, ptr + sent, size - sent, MSG_NOSIGNAL);
    if (put >= 0) {
      sent += static_cast<size_t>(put);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return -1;
    }
  }
  return static_cast<ssize_t>(sent);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    addressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    addressOf(address, ip, port);
}

}  // namespace corvella
