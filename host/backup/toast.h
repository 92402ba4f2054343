#pragma once

// Header-only so that board files report like backups without the board
// module linking this one.

#include <string>
#include <utility>

#include "app/app.h"

namespace corvella {

// A result notification of the data-exchange operations, titled "Corvella".
inline void exchangeToast(App& app, std::string body) {
  Toast toast;
  toast.title = "Corvella";
  toast.body = std::move(body);
  app.notifier().notify(toast);
}

}  // namespace corvella
