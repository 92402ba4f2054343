/*
 * Escapes text through GLib, passing the length because a string_view need not be null-terminated.
 */
#include "shell/desktop/notification_text.h"

#include <glib.h>

namespace corvella {

std::string notificationBody(std::string_view text) {
  gchar* escaped = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
  std::string out(escaped);
  g_free(escaped);
  return out;
}

}  // namespace corvella
