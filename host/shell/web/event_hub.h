#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace corvella {

// One connected event stream: the messages waiting to be written to it.
class EventSubscriber {
 public:
  void push(std::string message);
  void close();

  // Waits up to `patience` for messages. Returns what arrived (empty when the
  // wait ran out), or nothing once the stream is closed.
  std::optional<std::vector<std::string>> next(std::chrono::milliseconds patience);

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> queue_;
  bool closed_ = false;
};

// Fans host events out to every connected event stream.
class EventHub {
 public:
  // A new stream, already registered, so nothing published after this call is missed.
  // Once the hub is closed, the stream starts closed.
  std::shared_ptr<EventSubscriber> subscribe();
  void unsubscribe(const std::shared_ptr<EventSubscriber>& subscriber);

  void publish(const std::string& event, const nlohmann::json& payload);

  // Ends every stream and refuses new ones: the server is going away.
  void closeAll();

  std::size_t subscriberCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<EventSubscriber>> subscribers_;
  bool closed_ = false;
};

// One server-sent event message: `data: {"event":..., "payload":...}` and a blank line.
std::string eventMessage(const std::string& event, const nlohmann::json& payload);

}  // namespace corvella
