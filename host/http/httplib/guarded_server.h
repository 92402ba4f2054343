#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace corvella {

struct GuardedServerLimits {
  // Threads that answer requests whose head has arrived.
  std::size_t workers = 8;
  // How long a connection may take to send its request line and headers.
  std::chrono::milliseconds headDeadline = std::chrono::seconds(10);
  std::size_t maxHeadBytes = 64 * 1024;
  // Connections whose head has not yet arrived; beyond this the oldest is dropped.
  std::size_t maxWaiting = 256;
  // Connections the kernel holds before they are accepted: a burst must not be refused.
  int backlog = 1024;
  // Requests one kept-alive connection may make before it is closed.
  unsigned requestsPerConnection = 100;
  // How long a kept-alive connection may wait for its next request, holding no worker.
  std::chrono::seconds idleTimeout{5};
  // A body left unread (a refused request's) up to this size is read and
  // dropped to keep the connection; a larger one closes it.
  std::size_t maxDrainBytes = 64 * 1024;
};

// httplib's server with what a loopback server needs against slow or hostile
// clients: a worker is taken only once a request's head has arrived (a head
// that trickles, and a kept-alive connection between requests, wait on one
// shared thread until their deadline), connections kept alive where the
// request allows for a bounded number of requests, a body left unread never
// taken for the next request, a listening backlog that fits a burst, and
// memory a large body took handed back once its answer has gone. It uses
// httplib's post-routing handler itself: callers must not set one.
class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(GuardedServerLimits limits = {});
  ~GuardedServer() override;

  // Binds 127.0.0.1:port (0 picks a free port) and answers the bound port,
  // or -1 with errno telling why.
  int bindLoopback(int port);

 private:
  class Queue;
  struct Exchange;

  bool process_and_close_socket(socket_t sock) override;
  void answer(int socket, std::string head, unsigned served);
  void widenBacklog();

  // The exchange this worker thread is answering, for the post-routing handler.
  static thread_local Exchange* answering_;
  GuardedServerLimits limits_;
  std::atomic<Queue*> queue_{nullptr};
};

}  // namespace corvella
