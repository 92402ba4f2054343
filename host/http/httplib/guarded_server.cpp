#include "http/httplib/guarded_server.h"

#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "core/text.h"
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

// Whether a Connection header's value holds the "close" option.
bool saysClose(const std::string& connection) {
  return lowerAscii(connection).find("close") != std::string::npos;
}

}  // namespace

// One request and its answer on a connection: decides, once the handler is
// done and before the answer's head is written, whether the connection stays.
struct GuardedServer::Exchange {
  ConnectionStream& stream;
  const GuardedServerLimits& limits;
  bool mayKeep;                             // under the request bound
  std::size_t headEnd = std::string::npos;  // bytes taken once the head was read
  bool keep = false;
  std::size_t unread = 0;  // body bytes to drop after the answer

  void decide(const httplib::Request& req, httplib::Response& res) {
    keep = mayKeep && headEnd != std::string::npos &&
           !saysClose(res.get_header_value("Connection")) && bodyLeftSmall(req);
    if (keep) return;
    res.headers.erase("Keep-Alive");
    if (!saysClose(res.get_header_value("Connection"))) {
      res.headers.erase("Connection");
      res.set_header("Connection", "close");
    }
  }

  // Whether the request's body was read, or what is left of it is small
  // enough to drop; a chunked body's end cannot be told apart, so it closes.
  bool bodyLeftSmall(const httplib::Request& req) {
    if (req.has_header("Transfer-Encoding")) return false;
    std::size_t declared = 0;
    if (req.has_header("Content-Length")) {
      const std::string text = req.get_header_value("Content-Length");
      if (text.empty() || text.size() > 18 ||
          text.find_first_not_of("0123456789") != std::string::npos)
        return false;
      declared = std::stoull(text);
    }
    const std::size_t read = stream.bytesTaken() - headEnd;
    if (read > declared) return false;
    unread = declared - read;
    return unread <= limits.maxDrainBytes;
  }
};

thread_local GuardedServer::Exchange* GuardedServer::answering_ = nullptr;

// httplib hands every accepted socket to its task queue. This one takes it on
// the accepting thread straight into the waiting room, which passes complete
// heads to the workers.
class GuardedServer::Queue : public httplib::TaskQueue {
 public:
  Queue(GuardedServer& server)
      : server_(server),
        workers_(server.limits_.workers),
        room_({server.limits_.headDeadline, server.limits_.maxHeadBytes, server.limits_.maxWaiting,
               server.limits_.idleTimeout},
              [this](int socket, std::string head, unsigned served) {
                workers_.enqueue([this, socket, head = std::move(head), served]() mutable {
                  server_.answer(socket, std::move(head), served);
                });
              }) {}

  ~Queue() override { server_.queue_ = nullptr; }

  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {
    room_.stop();
    workers_.shutdown();
  }
  void admit(int socket, std::string buffered = {}, unsigned served = 0) {
    room_.admit(socket, std::move(buffered), served);
  }

 private:
  GuardedServer& server_;
  httplib::ThreadPool workers_;
  HeadWaitingRoom room_;
};

GuardedServer::GuardedServer(GuardedServerLimits limits) : limits_(limits) {
  mapLargeBlocksOnTheirOwn();
  // What the answers' Keep-Alive header tells clients.
  set_keep_alive_max_count(limits_.requestsPerConnection);
  set_keep_alive_timeout(limits_.idleTimeout.count());
  set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (answering_) answering_->decide(req, res);
  });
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

void GuardedServer::answer(int socket, std::string head, unsigned served) {
  std::size_t bodyBytes = 0;
  bool keep = false;
  std::string next;
  {
    ConnectionStream stream(socket, std::move(head), timeout(read_timeout_sec_, read_timeout_usec_),
                            timeout(write_timeout_sec_, write_timeout_usec_));
    Exchange exchange{stream, limits_, served + 1 < limits_.requestsPerConnection};
    answering_ = &exchange;
    bool closed = false;
    const bool answered =
        process_request(stream, !exchange.mayKeep, closed,
                        [&](httplib::Request&) { exchange.headEnd = stream.bytesTaken(); });
    answering_ = nullptr;
    keep = answered && !closed && exchange.keep && stream.skip(exchange.unread);
    bodyBytes = stream.bodyBytesRead();
    if (keep) next = stream.takeBuffered();
  }
  // Before the hang-up, so that a client which saw its answer end sees the memory back too.
  if (bodyBytes > kTrimAfterBody) ::malloc_trim(0);
  if (keep) {
    // Between requests the connection waits in the room, holding no worker.
    queue_.load()->admit(socket, std::move(next), served + 1);
    return;
  }
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

}  // namespace corvella
