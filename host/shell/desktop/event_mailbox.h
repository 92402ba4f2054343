#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace corvella {

// Host events on their way to the page. The page's bridge asks for them and
// the host answers that question, so an event reaches the page only as the
// host's own reply: page script can neither fake one nor call a dispatcher.
// Main thread only.
class EventMailbox {
 public:
  // Answers one question with a JSON array of {"event", "payload"} objects,
  // or, given null, lets it go unanswered: its page is gone.
  using Reply = std::function<void(const std::string* events)>;

  // Events kept while nobody asks; past this the oldest go.
  static constexpr std::size_t kMaxHeld = 256;

  // Hands the event to every waiting question, or keeps it for the next one.
  void post(const std::string& event, const nlohmann::json& payload);
  // Answers at once when events are held, else when the next one comes.
  void ask(Reply reply);
  // A new page is on its way: the old page's questions go unanswered (its
  // script context may already be gone), and the events held stay for the new page.
  void newPage();

 private:
  nlohmann::json held_ = nlohmann::json::array();
  std::vector<Reply> waiting_;
};

}  // namespace corvella
