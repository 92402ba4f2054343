/*
 * Keeps services in the order they were added, with a mutex guarding both that list and the
 * stopping flag. Look-up and insertion share one lock hold in addAny, so two threads adding the
 * same type end up with the same service.
 */
#include "app/app_services.h"

namespace corvella {

std::shared_ptr<void> AppServices::findAny(std::type_index type) const {
  std::lock_guard lock(mutex_);
  for (const Held& held : held_)
    if (held.type == type) return held.service;
  return nullptr;
}

std::shared_ptr<void> AppServices::addAny(std::type_index type, std::shared_ptr<void> service) {
  std::lock_guard lock(mutex_);
  if (stopping_) return nullptr;
  for (const Held& held : held_)
    if (held.type == type) return held.service;
  held_.push_back({type, service});
  return service;
}

void AppServices::stopAll() {
  for (;;) {
    std::shared_ptr<void> newest;
    {
      std::lock_guard lock(mutex_);
      // Set in the same lock hold as the emptiness test, so nothing can be added between finding
      // the list empty and returning.
      stopping_ = true;
      if (held_.empty()) return;
      newest = std::move(held_.back().service);
      held_.pop_back();
    }
    newest.reset();  // the service stops here unless a task still holds it
  }
}

bool AppServices::stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

}  // namespace corvella
