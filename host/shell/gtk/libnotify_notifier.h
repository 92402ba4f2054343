#pragma once

#include <functional>
#include <string>

#include "app/notifier.h"

namespace corvella {

// Desktop notifications through the freedesktop notification service. Shown
// from the main loop; clicking one hands its link to `onClick`. A failure is
// one "toast error: <cause>" line on standard output.
class LibnotifyNotifier final : public Notifier {
 public:
  using OnClick = std::function<void(const std::string& link)>;

  void setOnClick(OnClick onClick) { onClick_ = std::move(onClick); }
  void notify(const Toast& toast) override;

 private:
  void show(const Toast& toast);
  OnClick onClick_;
};

}  // namespace corvella
