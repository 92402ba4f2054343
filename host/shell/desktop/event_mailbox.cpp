/*
 * Pairs host events with the page's questions, whichever come first. Between calls, events are
 * held or questions wait, not both: post() empties both lists once a question waits, and ask()
 * queues only when nothing is held.
 */
#include "shell/desktop/event_mailbox.h"

namespace corvella {
namespace {

std::string dump(const nlohmann::json& events) {
  // Stored texts may hold broken UTF-8; the page still gets its events.
  return events.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void EventMailbox::post(const std::string& event, const nlohmann::json& payload) {
  held_.push_back({{"event", event}, {"payload", payload}});
  if (held_.size() > kMaxHeld) held_.erase(held_.begin());
  if (waiting_.empty()) return;
  const std::string events = dump(held_);
  held_ = nlohmann::json::array();
  // The list is swapped out first, so a reply that asks again does not change the one being
  // walked.
  for (auto& reply : std::exchange(waiting_, {})) reply(&events);
}

void EventMailbox::ask(Reply reply) {
  if (held_.empty()) {
    waiting_.push_back(std::move(reply));
    return;
  }
  const std::string events = dump(held_);
  held_ = nlohmann::json::array();
  reply(&events);
}

void EventMailbox::newPage() {
  for (auto& reply : std::exchange(waiting_, {})) reply(nullptr);
}

}  // namespace corvella
