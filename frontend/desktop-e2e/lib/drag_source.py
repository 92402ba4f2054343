#!/usr/bin/env python3
"""A small window at the screen's top left that a pointer can drag from, as
another program's window: given addresses, the drag offers text/uri-list as
a file manager does; given "--text WORDS", it offers plain text instead.

It prints "ready x y width height" once it is on screen (the spot to press
on, in screen coordinates), "action copy" (or another action, or "none")
whenever the target's answer changes, "refused <why>" when a drag ends
without the target taking it, and "ended" once a drag is over."""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

text = sys.argv[2] if sys.argv[1:2] == ["--text"] else None
uris = [] if text is not None else sys.argv[1:]
window = Gtk.Window(title="Drag source")
window.set_default_size(140, 90)
window.move(0, 0)
box = Gtk.EventBox()
box.add(Gtk.Label(label="Drag me"))
window.add(box)

box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [],
                    Gdk.DragAction.COPY | Gdk.DragAction.MOVE | Gdk.DragAction.LINK)
if text is None:
    box.drag_source_add_uri_targets()
else:
    box.drag_source_add_text_targets()


def say(*words):
    print(*words, flush=True)


def on_get(_widget, _drag, data, _info, _time):
    if text is None:
        data.set_uris(uris)
    else:
        data.set_text(text, -1)


def on_failed(_widget, _drag, result):
    say("refused", result.value_nick)
    return True  # no animation back


def on_end(_widget, _drag):
    say("ended")


def on_begin(_widget, drag):
    # The target's answer to each position: what a release would do now.
    drag.connect("action-changed",
                 lambda _drag, action: say("action", action.first_value_nick if action else "none"))


def on_map(_widget, _event):
    def report():
        gdk_window = box.get_window()
        _, x, y = gdk_window.get_origin()
        allocation = box.get_allocation()
        say("ready", x, y, allocation.width, allocation.height)
        return False
    GLib.idle_add(report)
    return False


box.connect("drag-begin", on_begin)
box.connect("drag-data-get", on_get)
box.connect("drag-failed", on_failed)
box.connect("drag-end", on_end)
window.connect("map-event", on_map)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
