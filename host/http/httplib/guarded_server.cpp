#include "http/httplib/guarded_server.h"

#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "http/httplib/connection_stream.h"
#include "http/httplib/head_waiting_room.h"

namespace corvella {
namespace {

// Bodies above this leave freed memory in the worker's arena; it is given back.
constexpr std::size_t kTrimAfterBody = 1 << 20;

// glibc serves a block from a thread's arena once a block of its size has
// been freed, and never hands an arena's top back below 64 MiB: every worker
// would keep the largest body it has read. Blocks of a body's size are mapped
// on their own instead, and unmapped when freed.
void mapLargeBlocksOnTheirOwn() {
  static std::once_flag once;
  std::call_once(once, [] { ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kTrimAfterBody)); });
}

std::chrono::microseconds timeout(time_t seconds, time_t microseconds) {
  return std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds);
}

}  // namespace

// httplib hands every accepted socket to its task queue. This one takes it on
// the accepting thread straight into the waiting room, which passes complete
// heads to the workers.
class GuardedServer::Queue : public httplib::TaskQueue {
 public:
  Queue(GuardedServer& server)
      : server_(server),
        workers_(server.limits_.workers),
        room_({server.limits_.headDeadline, server.limits_.maxHeadBytes, server.limits_.maxWaiting},
              [this](int socket, std::string head) {
                workers_.enqueue([this, socket, head = std::move(head)]() mutable {
                  server_.answer(socket, std::move(head));
                });
              }) {}

  ~Queue() override { server_.queue_ = nullptr; }

  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {
    room_.stop();
    workers_.shutdown();
  }
  void admit(int socket) { room_.admit(socket); }

 private:
  GuardedServer& server_;
  httplib::ThreadPool workers_;
  HeadWaitingRoom room_;
};

GuardedServer::GuardedServer(GuardedServerLimits limits) : limits_(limits) {
  mapLargeBlocksOnTheirOwn();
  new_task_queue = [this]() -> httplib::TaskQueue* {
    auto* queue = new Queue(*this);
    queue_ = queue;
    return queue;
  };
}

GuardedServer::~GuardedServer() = default;

int GuardedServer::bindLoopback(int port) {
  const char* loopback = "127.0.0.1";
  int bound = -1;
  if (port == 0) {
    bound = bind_to_any_port(loopback);
  } else if (bind_to_port(loopback, port)) {
    bound = port;
  }
  if (bound > 0) widenBacklog();
  return bound;
}

void GuardedServer::widenBacklog() {
  // httplib listens with a backlog of 5; listening again only changes its length.
  const socket_t sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, limits_.backlog);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  queue_.load()->admit(sock);
  return true;
}

void GuardedServer::answer(int socket, std::string head) {
  std::size_t bodyBytes = 0;
  {
    ConnectionStream stream(socket, std::move(head), timeout(read_timeout_sec_, read_timeout_usec_),
                            timeout(write_timeout_sec_, write_timeout_usec_));
    bool closed = false;
    process_request(stream, /*close_connection=*/true, closed, nullptr);
    bodyBytes = stream.bodyBytesRead();
  }
  // Before the hang-up, so that a client which saw its answer end sees the memory back too.
  if (bodyBytes > kTrimAfterBody) ::malloc_trim(0);
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

}  // namespace corvella
