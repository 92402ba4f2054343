#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace corvella {

// One accepted connection as httplib reads and writes it. The request head
// already read while the connection waited is served first; every later read
// and write waits at most its timeout. Writes never raise SIGPIPE.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int socket, std::string head, std::chrono::microseconds readTimeout,
                   std::chrono::microseconds writeTimeout);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

  // Bytes taken from the socket after the head: the body's share of the memory.
  std::size_t bodyBytesRead() const { return bodyBytes_; }
  // Bytes handed to httplib so far: where it is in the request.
  std::size_t bytesTaken() const { return taken_; }
  // Reads and drops `count` bytes (a body nobody read); false when they did not come in time.
  bool skip(std::size_t count);
  // What was read from the socket but not yet handed out: the start of a next request.
  std::string takeBuffered() { return buffer_.substr(offset_); }

 private:
  bool waitFor(short events, std::chrono::microseconds timeout) const;
  ssize_t readSome(char* ptr, size_t size);
  ssize_t receive(char* ptr, size_t size);

  int socket_;
  std::string buffer_;
  std::size_t offset_ = 0;
  std::size_t bodyBytes_ = 0;
  std::size_t taken_ = 0;
  std::chrono::microseconds readTimeout_;
  std::chrono::microseconds writeTimeout_;
};

}  // namespace corvella
