/*
 * Shows toasts as desktop notifications and passes a click on one to the stored callback. Each
 * toast is copied and posted to the main loop, where the libnotify calls are made. A notification
 * that was shown keeps its reference until it closes; one that could not be shown gives it up at
 * once.
 */
#include "shell/gtk/libnotify_notifier.h"

#include <libnotify/notify.h>

#include "core/log.h"
#include "shell/desktop/main_thread.h"
#include "shell/desktop/notification_text.h"

namespace corvella {
namespace {

// Owned by the notification's action and freed through deleteClick. The callback is a copy taken
// when the toast is shown, so a later setOnClick leaves earlier toasts unchanged.
struct Click {
  LibnotifyNotifier::OnClick onClick;
  std::string link;
};

void onDefaultAction(NotifyNotification*, char*, gpointer data) {
  auto* click = static_cast<Click*>(data);
  if (click->onClick) click->onClick(click->link);
}

void deleteClick(gpointer data) {
  delete static_cast<Click*>(data);
}

void onClosed(NotifyNotification* notification, gpointer) {
  g_object_unref(notification);
}

void printFailure(const char* cause) {
  logLine(LogLevel::Warning, "toast error: %s", cause);
}

}  // namespace

void LibnotifyNotifier::notify(const Toast& toast) {
  main_thread::post([this, toast] { show(toast); });
}

void LibnotifyNotifier::show(const Toast& toast) {
  if (!notify_is_initted() && !notify_init(toast.appId.c_str())) {
    printFailure("cannot reach the notification service");
    return;
  }
  NotifyNotification* notification = notify_notification_new(
      toast.title.c_str(), notificationBody(toast.body).c_str(), nullptr);
  notify_notification_set_app_name(notification, toast.appId.c_str());
  if (!toast.link.empty())
    notify_notification_add_action(notification, "default", "Open", onDefaultAction,
                                   new Click{onClick_, toast.link}, deleteClick);
  // Kept until closed, so a click still finds its action.
  g_signal_connect(notification, "closed", G_CALLBACK(onClosed), nullptr);

  GError* error = nullptr;
  if (!notify_notification_show(notification, &error)) {
    printFailure(error->message);
    g_error_free(error);
    g_object_unref(notification);
  }
}

}  // namespace corvella
