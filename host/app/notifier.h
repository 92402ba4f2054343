#pragma once

#include <string>

namespace corvella {

// A desktop notification; clicking it opens `link` (a launch link) when set.
struct Toast {
  std::string appId = "Corvella";
  std::string title;
  std::string body;
  std::string link;
};

// Shows desktop notifications, with or without a window.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void notify(const Toast& toast) = 0;
};

}  // namespace corvella
