/*
 * The shared menu table becomes a GTK menu on an app indicator here, and clicks travel between two
 * threads. Activating an item posts its command to the click loop, which runs it on its own
 * thread, and resulting widget changes return through main_thread::post. The Tray must exist
 * before the menu is built, because each click handler keeps a pointer to it.
 */
#include "tray/gtk/tray_icon.h"

#include <libayatana-appindicator/app-indicator.h>

#include "settings/autostart.h"
#include "shell/gtk/app_icon.h"
#include "shell/desktop/main_thread.h"
#include "tray/click_loop.h"

namespace corvella {
namespace {

// Everything the tray needs lives as long as the process.
struct Tray {
  explicit Tray(App& app)
      : actions(app, SetAutostart,
                [this] {
                  // Quit normally runs on the click loop's thread, so the indicator is changed
                  // from the main thread instead. The pointer is read when the posted code runs,
                  // so it may still be null while the Tray is constructed.
                  main_thread::post([this] {
                    app_indicator_set_status(indicator, APP_INDICATOR_STATUS_PASSIVE);
                  });
                }),
        loop(actions) {}

  TrayActions actions;
  // Declared after actions because its thread uses them and starts at construction.
  ClickLoop loop;
  AppIndicator* indicator = nullptr;
  bool marking = false;  // the check item is being set by the tray, not clicked
};

struct ItemClick {
  Tray* tray;
  TrayCommand command;
};

void onActivate(GtkMenuItem* item, gpointer data) {
  auto* click = static_cast<ItemClick*>(data);
  if (click->tray->marking) return;
  if (click->command != TrayCommand::ToggleAutostart) {
    click->tray->loop.post(click->command);
    return;
  }
  // The item has already flipped its own mark; the toggle decides the real one.
  auto* check = GTK_CHECK_MENU_ITEM(item);
  // Clicking an unticked item makes it active first, so before is false and the toggle tries to
  // switch autostart on. If that fails, after is false and the tick is taken off again.
  const bool before = !gtk_check_menu_item_get_active(check);
  Tray* tray = click->tray;
  tray->loop.post(click->command, before, [tray, check](bool after) {
    main_thread::post([tray, check, after] {
      // Setting the mark activates the item again; that is not a click.
      tray->marking = true;
      gtk_check_menu_item_set_active(check, after);
      tray->marking = false;
    });
  });
}

GtkWidget* buildItem(Tray* tray, const TrayItem& item) {
  GtkWidget* widget = nullptr;
  switch (item.kind) {
    case TrayItemKind::Separator:
      return gtk_separator_menu_item_new();
    case TrayItemKind::Label:
      widget = gtk_menu_item_new_with_label(item.label.c_str());
      gtk_widget_set_sensitive(widget, FALSE);
      break;
    case TrayItemKind::Check:
      widget = gtk_check_menu_item_new_with_label(item.label.c_str());
      // The mark is set before the handler is connected below, so this does not count as a click.
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), IsAutostartEnabled());
      break;
    case TrayItemKind::Action:
      widget = gtk_menu_item_new_with_label(item.label.c_str());
      break;
  }
  if (!item.tooltip.empty()) gtk_widget_set_tooltip_text(widget, item.tooltip.c_str());
  // The handler owns its ItemClick: GLib calls the delete function when the connection is
  // destroyed.
  if (item.command != TrayCommand::None)
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(onActivate), new ItemClick{tray, item.command},
        [](gpointer data, GClosure*) { delete static_cast<ItemClick*>(data); }, GConnectFlags(0));
  return widget;
}

}  // namespace

void runTray(App& app) {
  auto* tray = new Tray(app);  // for the life of the process
  auto icon = appIconFile(256);
  tray->indicator = app_indicator_new("corvella", icon ? icon->c_str() : "corvella",
                                      APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  // A string_view does not promise a terminating null, so it is copied into a string for the C
  // call.
  app_indicator_set_title(tray->indicator, std::string(kTrayTooltip).c_str());

  GtkWidget* menu = gtk_menu_new();
  for (const auto& item : trayMenu())
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), buildItem(tray, item));
  gtk_widget_show_all(menu);
  app_indicator_set_menu(tray->indicator, GTK_MENU(menu));
  app_indicator_set_status(tray->indicator, APP_INDICATOR_STATUS_ACTIVE);
}

}  // namespace corvella
