/*
 * Moves the callback to the heap and gives GLib ownership of it: the trampoline maps its answer to
 * continue or remove, and the destroy notify deletes it.
 */
#include "glib_loop/weak_source.h"

namespace corvella {

GSource* attachSource(GSource* source, GMainContext* context, std::function<bool()> callback) {
  using Callback = std::function<bool()>;
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        return (*static_cast<Callback*>(data))() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      new Callback(std::move(callback)),
      [](gpointer data) { delete static_cast<Callback*>(data); });
  g_source_attach(source, context);
  return source;
}

}  // namespace corvella
