#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

namespace corvella {

// The long-lived services start-up began for an App (the reminder scheduler,
// the clipper, the sync service), one of each type. A service stops when its
// last holder lets go of it: stopAll() lets go of them newest first, and the
// shut-down hook calls it before the database closes. Once stopAll() has
// begun no service is taken on, so one started while the program quits is
// dropped (and stopped) by whoever started it.
class AppServices {
 public:
  AppServices() = default;
  ~AppServices() { stopAll(); }
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // The held service of type T, or null.
  template <typename T>
  std::shared_ptr<T> find() const {
    return std::static_pointer_cast<T>(findAny(typeid(T)));
  }

  // Holds `service` and answers it; answers the one already held when there
  // is one (`service` is then not held), and null once stopAll() has begun.
  template <typename T>
  std::shared_ptr<T> add(std::shared_ptr<T> service) {
    return std::static_pointer_cast<T>(addAny(typeid(T), std::move(service)));
  }

  // Lets go of every service, newest first, each outside the lock so that its
  // stop may call back in. Safe to call again.
  void stopAll();
  bool stopping() const;

 private:
  struct Held {
    std::type_index type;
    std::shared_ptr<void> service;
  };
  std::shared_ptr<void> findAny(std::type_index type) const;
  std::shared_ptr<void> addAny(std::type_index type, std::shared_ptr<void> service);

  mutable std::mutex mutex_;
  std::vector<Held> held_;
  bool stopping_ = false;
};

}  // namespace corvella
