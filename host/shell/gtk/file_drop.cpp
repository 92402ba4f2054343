#include "shell/gtk/file_drop.h"

#include "shell/desktop/main_thread.h"

namespace corvella {
namespace {

constexpr const char* kUriList = "text/uri-list";

// Blocks the handlers already connected to `signal` (WebKit's) and returns them.
std::vector<gulong> holdHandlers(GtkWidget* view, const char* signal) {
  const guint id = g_signal_lookup(signal, GTK_TYPE_WIDGET);
  std::vector<gulong> held;
  const auto unblocked =
      static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_UNBLOCKED);
  while (gulong handler =
             g_signal_handler_find(view, unblocked, id, 0, nullptr, nullptr, nullptr)) {
    g_signal_handler_block(view, handler);
    held.push_back(handler);
  }
  return held;
}

void setBlocked(GtkWidget* view, const std::vector<gulong>& handlers, bool blocked) {
  for (gulong handler : handlers)
    blocked ? g_signal_handler_block(view, handler) : g_signal_handler_unblock(view, handler);
}

bool offers(GdkDragContext* drag, const char* target) {
  const GdkAtom atom = gdk_atom_intern_static_string(target);
  return g_list_find(gdk_drag_context_list_targets(drag), atom) != nullptr;
}

}  // namespace

FileDrop::FileDrop(WebKitWebView* view, Dropped dropped)
    : view_(GTK_WIDGET(view)), dropped_(std::move(dropped)) {
  webkitMotion_ = holdHandlers(view_, "drag-motion");
  webkitDrop_ = holdHandlers(view_, "drag-drop");
  g_signal_connect(view_, "drag-motion", G_CALLBACK(onMotion), this);
  g_signal_connect(view_, "drag-drop", G_CALLBACK(onDrop), this);
  g_signal_connect(view_, "drag-data-received", G_CALLBACK(onDataReceived), this);
  g_signal_connect(view_, "drag-leave", G_CALLBACK(onLeave), this);
}

FileDrop::~FileDrop() {
  g_signal_handlers_disconnect_by_data(view_, this);
  setBlocked(view_, webkitMotion_, false);
  setBlocked(view_, webkitDrop_, false);
  forget();
}

void FileDrop::begin(GdkDragContext* drag, Owner owner) {
  forget();
  drag_ = GDK_DRAG_CONTEXT(g_object_ref(drag));
  owner_ = owner;
}

void FileDrop::forget() {
  if (handOff_) g_source_remove(handOff_);
  handOff_ = 0;
  g_clear_object(&drag_);
  files_ = {};
  owner_ = Owner::Page;
}

gboolean FileDrop::onMotion(GtkWidget*, GdkDragContext* drag, gint x, gint y, guint time,
                            gpointer data) {
  CV_ASSERT_MAIN_THREAD();
  auto& self = *static_cast<FileDrop*>(data);
  if (self.forwarding_) return FALSE;
  const Motion motion{x, y, time};
  if (drag != self.drag_) {
    // The page's own drags and drags without files are the page's at once.
    const bool maybeFiles = !gtk_drag_get_source_widget(drag) && offers(drag, kUriList);
    self.begin(drag, maybeFiles ? Owner::Asking : Owner::Page);
    self.last_ = motion;
    self.inside_ = true;
    if (!maybeFiles) {
      self.forward("drag-motion", self.webkitMotion_, drag, motion);
      return TRUE;
    }
    // Answered in onDataReceived; until then the drag has no answer, so it cannot drop.
    gtk_drag_get_data(self.view_, drag, gdk_atom_intern_static_string(kUriList), time);
    return TRUE;
  }
  self.last_ = motion;
  self.inside_ = true;
  switch (self.owner_) {
    case Owner::Asking:
      break;
    case Owner::Page:
      self.forward("drag-motion", self.webkitMotion_, drag, motion);
      break;
    case Owner::Window:
      self.acceptCopy(time);
      break;
  }
  return TRUE;
}

void FileDrop::onDataReceived(GtkWidget*, GdkDragContext* drag, gint, gint, GtkSelectionData* data,
                              guint, guint, gpointer self_) {
  CV_ASSERT_MAIN_THREAD();
  auto& self = *static_cast<FileDrop*>(self_);
  // WebKit's handler, which runs first, ignores a drag it has not been shown.
  if (drag != self.drag_ || self.owner_ != Owner::Asking) return;
  if (gtk_selection_data_get_target(data) != gdk_atom_intern_static_string(kUriList)) return;
  gint length = 0;
  const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
  self.files_ =
      length > 0
          ? droppedFiles({reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)})
          : DroppedFiles{};
  // A drag that has left meanwhile is answered when it comes back: WebKit,
  // shown a drag that already left, would wait for it and miss the next one.
  self.owner_ = self.files_.kind == DropKind::Page ? Owner::Page : Owner::Window;
  if (!self.inside_) return;
  if (self.owner_ == Owner::Page)
    self.handToPageSoon();
  else
    self.acceptCopy(self.last_.time);
}

// WebKit asks for the drag's data as soon as it is shown the drag. Asked from
// inside the answer to our own question, its answers arrive but the page then
// hears no dragover and no drop, so it is shown the drag once that is done.
void FileDrop::handToPageSoon() {
  if (handOff_) return;
  handOff_ = g_idle_add(
      [](gpointer data) -> gboolean {
        auto& self = *static_cast<FileDrop*>(data);
        self.handOff_ = 0;
        if (self.drag_ && self.owner_ == Owner::Page && self.inside_)
          self.forward("drag-motion", self.webkitMotion_, self.drag_, self.last_);
        return G_SOURCE_REMOVE;
      },
      this);
}

// GTK sends this before a drop too, so what the drag is stays known.
void FileDrop::onLeave(GtkWidget*, GdkDragContext* drag, guint, gpointer data) {
  auto& self = *static_cast<FileDrop*>(data);
  if (drag == self.drag_) self.inside_ = false;
}

gboolean FileDrop::onDrop(GtkWidget*, GdkDragContext* drag, gint x, gint y, guint time,
                          gpointer data) {
  CV_ASSERT_MAIN_THREAD();
  auto& self = *static_cast<FileDrop*>(data);
  if (self.forwarding_) return FALSE;
  if (drag != self.drag_ || self.owner_ == Owner::Page) {
    self.forward("drag-drop", self.webkitDrop_, drag, {x, y, time});
    if (drag == self.drag_) self.forget();
    return TRUE;
  }
  if (self.owner_ == Owner::Asking) {
    // Let go before its files were known: nothing is taken.
    gtk_drag_finish(drag, FALSE, FALSE, time);
    self.forget();
    return TRUE;
  }
  // Taken as a copy (never a move), so the source keeps its files. Images
  // dropped away from an editor are then let be by the page.
  DroppedFiles files = std::move(self.files_);
  gtk_drag_finish(drag, TRUE, FALSE, time);
  self.forget();
  self.dropped_(std::move(files), x, y);
  return TRUE;
}

// A copy: the source keeps its files. A source that offers no copy is refused.
void FileDrop::acceptCopy(guint time) {
  const bool copies = gdk_drag_context_get_actions(drag_) & GDK_ACTION_COPY;
  gdk_drag_status(drag_, copies ? GDK_ACTION_COPY : static_cast<GdkDragAction>(0), time);
}

// Emits the signal again with WebKit's handlers unblocked; ours stands aside.
void FileDrop::forward(const char* signal, const std::vector<gulong>& handlers,
                       GdkDragContext* drag, const Motion& motion) {
  setBlocked(view_, handlers, false);
  forwarding_ = true;
  gboolean handled = FALSE;
  g_signal_emit_by_name(view_, signal, drag, motion.x, motion.y, motion.time, &handled);
  forwarding_ = false;
  setBlocked(view_, handlers, true);
}

}  // namespace corvella
