#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace corvella {

// Holds accepted connections until their request line and headers have
// arrived, on one thread for all of them, so a client that trickles its head
// holds no worker. A head not complete by the deadline is answered 408, one
// larger than the cap 431; when the room is full the connection waiting
// longest gives way to the newcomer. A kept-alive connection back after an
// answer waits here too, and is closed without a word once idle too long.
class HeadWaitingRoom {
 public:
  struct Limits {
    std::chrono::milliseconds deadline;
    std::size_t maxHeadBytes;
    std::size_t maxWaiting;
    // How long a kept-alive connection may wait before its next request starts.
    std::chrono::milliseconds idle;
  };
  // Takes a connection whose head is complete, with every byte read so far,
  // and how many requests it has had answered before.
  using Ready = std::function<void(int socket, std::string head, unsigned served)>;

  HeadWaitingRoom(Limits limits, Ready ready);
  ~HeadWaitingRoom();
  HeadWaitingRoom(const HeadWaitingRoom&) = delete;
  HeadWaitingRoom& operator=(const HeadWaitingRoom&) = delete;

  // Takes over an accepted socket, or one whose `served` requests have been
  // answered with bytes of the next already read; from any thread.
  void admit(int socket, std::string buffered = {}, unsigned served = 0);
  // Closes every waiting connection and ends the thread; later admissions are closed at once.
  void stop();

 private:
  struct Waiting {
    std::string head;
    std::chrono::steady_clock::time_point deadline;
    unsigned served = 0;
    bool idle = false;  // kept alive, and nothing of its next request yet
  };

  void run();
  void readFrom(int socket);
  void expire();
  void refuse(int socket, const char* answer);  // under mutex_
  void letGo(int socket);                       // under mutex_: 408, or quietly when idle
  int waitMilliseconds();                       // under mutex_

  Limits limits_;
  Ready ready_;
  int epoll_ = -1;
  int wake_ = -1;
  std::mutex mutex_;
  std::map<int, Waiting> waiting_;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace corvella
