#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "shell/desktop/dropped_files.h"

namespace corvella {

// Files and folders dropped on the window that the importer reads (an .enex,
// a .zip, a folder), and image files for the editor, go to `dropped` instead
// of the page: WebKit hands the page no File for another program's file, so
// the editor would get a link to it. Every other drag (text, a link, a mixed
// list, the page's own drags) reaches WebKit as before, one data round trip
// later. Main thread only; the view must outlive this.
//
// WebKit connects its drag handlers when it makes the view, so they would run
// before any connected later and take every drop. They are held blocked, and
// a drag that is not an export is handed to them by emitting its signal again.
class FileDrop {
 public:
  // `x` and `y`: where it was let go, in the view's own pixels.
  using Dropped = std::function<void(DroppedFiles files, gint x, gint y)>;
  FileDrop(WebKitWebView* view, Dropped dropped);
  ~FileDrop();
  FileDrop(const FileDrop&) = delete;
  FileDrop& operator=(const FileDrop&) = delete;

 private:
  enum class Owner {
    Asking,  // its list of files was asked for and has not come yet
    Page,    // WebKit has it
    Window,  // exports or images: the window takes it
  };
  struct Motion {
    gint x = 0;
    gint y = 0;
    guint time = 0;
  };

  static gboolean onMotion(GtkWidget*, GdkDragContext* drag, gint x, gint y, guint time,
                           gpointer self);
  static gboolean onDrop(GtkWidget*, GdkDragContext* drag, gint x, gint y, guint time,
                         gpointer self);
  static void onDataReceived(GtkWidget*, GdkDragContext* drag, gint x, gint y,
                             GtkSelectionData* data, guint info, guint time, gpointer self);
  static void onLeave(GtkWidget*, GdkDragContext* drag, guint time, gpointer self);

  void begin(GdkDragContext* drag, Owner owner);
  void forget();
  void acceptCopy(guint time);
  void handToPageSoon();
  void forward(const char* signal, const std::vector<gulong>& handlers, GdkDragContext* drag,
               const Motion& motion);

  GtkWidget* view_;
  Dropped dropped_;
  std::vector<gulong> webkitMotion_;
  std::vector<gulong> webkitDrop_;
  bool forwarding_ = false;         // our own emission: let WebKit's handlers have it
  GdkDragContext* drag_ = nullptr;  // the drag last seen, held
  Owner owner_ = Owner::Page;
  Motion last_;
  bool inside_ = false;  // over the view since its last motion
  guint handOff_ = 0;    // the idle source that shows WebKit the drag
  DroppedFiles files_;
};

}  // namespace corvella
