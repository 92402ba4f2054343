/*
 * Passes host events from the publishing thread to each connected stream. publish() formats a
 * message once and appends it to each subscriber's queue, and the stream's writer empties that
 * queue with next(). The hub's lock guards the list and each subscriber's lock its own queue;
 * where both are held, the hub's is taken first.
 */
#include "shell/web/event_hub.h"

namespace corvella {

void EventSubscriber::push(std::string message) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    queue_.push_back(std::move(message));
  }
  ready_.notify_one();
}

void EventSubscriber::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

std::optional<std::vector<std::string>> EventSubscriber::next(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  // The condition is tested before sleeping too, so a message pushed earlier is returned at once.
  ready_.wait_for(lock, patience, [this] { return closed_ || !queue_.empty(); });
  // Closing wins over waiting messages: those still queued are not delivered.
  if (closed_) return std::nullopt;
  std::vector<std::string> messages(std::make_move_iterator(queue_.begin()),
                                    std::make_move_iterator(queue_.end()));
  queue_.clear();
  return messages;
}

std::shared_ptr<EventSubscriber> EventHub::subscribe() {
  auto subscriber = std::make_shared<EventSubscriber>();
  std::lock_guard lock(mutex_);
  // Read under the lock that closeAll() sets it under, so a new stream is either in the list being
  // closed or starts closed.
  if (closed_)
    subscriber->close();
  else
    subscribers_.push_back(subscriber);
  return subscriber;
}

void EventHub::unsubscribe(const std::shared_ptr<EventSubscriber>& subscriber) {
  std::lock_guard lock(mutex_);
  std::erase(subscribers_, subscriber);
}

void EventHub::publish(const std::string& event, const nlohmann::json& payload) {
  const std::string message = eventMessage(event, payload);
  // Held for the whole loop, so concurrent events reach all streams in the same order.
  std::lock_guard lock(mutex_);
  for (const auto& subscriber : subscribers_) subscriber->push(message);
}

void EventHub::closeAll() {
  // The list is taken out first, so the streams are closed without holding the hub's lock.
  std::vector<std::shared_ptr<EventSubscriber>> ending;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    ending.swap(subscribers_);
  }
  for (const auto& subscriber : ending) subscriber->close();
}

std::size_t EventHub::subscriberCount() const {
  std::lock_guard lock(mutex_);
  return subscribers_.size();
}

std::string eventMessage(const std::string& event, const nlohmann::json& payload) {
  const nlohmann::json message = {{"event", event}, {"payload", payload}};
  // A compact dump holds no line breaks, so one data line carries the whole message.
  return "data: " + message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n\n";
}

}  // namespace corvella
