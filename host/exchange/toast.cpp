/*
 * Wraps the text in a Toast and hands it to the app's notifier.
 */
#include "exchange/toast.h"

#include <utility>

namespace corvella {

void exchangeToast(App& app, std::string body) {
  Toast toast;
  toast.title = "Corvella";
  toast.body = std::move(body);
  app.notifier().notify(toast);
}

}  // namespace corvella
