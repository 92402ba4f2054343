import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { ListTodo } from "lucide-react";
import { focusableIn, isTabKey, Layer } from "../../shell";
import { isPlainItem, toolbarEntries, toolbarItems, type PopupKind } from "./items";
import { nextButtonIndex } from "./keys";
import { visibleItems } from "./layout";
import { ToolbarPopup } from "./popups/ToolbarPopup";
import { popupPanel } from "./popups/panel";
import { ToolbarButton } from "./ToolbarButton";
import type { SelectionToolbarProps, ToolbarAction, ToolbarItemId } from "./types";
import { useFocusShortcut } from "./useFocusShortcut";
import { useToolbarLayout } from "./useToolbarLayout";
import { useToolbarPlacement } from "./useToolbarPlacement";

const Divider = () => <span aria-hidden data-testid="toolbar-divider" className="mx-0.5 h-5 w-px shrink-0 bg-white/15" />;

/** The formatting toolbar over a selection: the stored layout's items, their popups, and "Create task from selection". */
export function SelectionToolbar({ anchor, onAction, active, onDismiss, offers }: SelectionToolbarProps) {
  const visible = visibleItems(useToolbarLayout());
  const entries = toolbarEntries(offers ? visible.filter(offers) : visible);
  const ref = useRef<HTMLDivElement>(null);
  const place = useToolbarPlacement(ref, anchor, entries.length);
  const [popup, setPopup] = useState<PopupKind | null>(null);
  // A popup left open when the toolbar went away must not greet the next selection.
  const [shown, setShown] = useState(anchor !== null);
  if (shown !== (anchor !== null)) {
    setShown(anchor !== null);
    if (!anchor) setPopup(null);
  }
  const escapeStep = useRef<(() => void) | null>(null);
  const onEscapeStep = useCallback((step: (() => void) | null) => (escapeStep.current = step), []);
  useFocusShortcut(ref, anchor !== null);
  const popupRef = useRef<HTMLDivElement>(null);
  // Keyboard users (focus already in the toolbar) land inside a popup when it opens; fields with autoFocus keep theirs.
  useEffect(() => {
    const panel = popupRef.current;
    if (panel && !panel.contains(document.activeElement) && ref.current?.contains(document.activeElement)) focusableIn(panel)[0]?.focus();
  }, [popup]);

  const closePopup = useCallback(() => {
    const opener = popup && ref.current?.querySelector<HTMLElement>(`[data-testid="toolbar-${popup}"]`);
    setPopup(null);
    opener?.focus();
  }, [popup]);
  const onEscape = useMemo(() => {
    if (popup) return () => (escapeStep.current ? escapeStep.current() : closePopup());
    return onDismiss;
  }, [popup, closePopup, onDismiss]);

  if (!anchor) return null;
  const pick = (action: ToolbarAction) => {
    setPopup(null);
    onAction(action);
  };
  const press = (id: ToolbarItemId) => {
    if (isPlainItem(id)) return pick({ id });
    const kind = toolbarItems[id].popup ?? null;
    setPopup((open) => (open === kind ? null : kind));
  };
  const onKeyDown = (event: React.KeyboardEvent) => {
    const buttons = [...(ref.current?.querySelectorAll<HTMLElement>(":scope > [data-toolbar-button]") ?? [])];
    const index = buttons.indexOf(event.target as HTMLElement);
    const next = index < 0 ? null : nextButtonIndex(isTabKey(event.nativeEvent) ? "Tab" : event.key, event.shiftKey, index, buttons.length);
    if (next === null) return;
    event.preventDefault();
    buttons[next]?.focus();
  };
  const opensUp = place.top > window.innerHeight / 2;

  return (
    <Layer level="dialog" onEscape={onEscape}>
      <div
        ref={ref}
        role="toolbar"
        aria-label="Formatting"
        data-testid="selection-toolbar"
        onKeyDown={onKeyDown}
        style={{ position: "fixed", left: place.left, top: place.top, maxWidth: "calc(100vw - 16px)" }}
        className="flex flex-wrap items-center gap-0.5 rounded-xl border border-white/10 bg-sidebar p-1 shadow-2xl shadow-black/40"
      >
        {entries.map((entry) => {
          if (entry.kind === "divider") return <Divider key={entry.key} />;
          const item = toolbarItems[entry.id];
          const Icon = item.icon;
          return (
            <ToolbarButton
              key={entry.id}
              testId={`toolbar-${entry.id}`}
              tooltip={item.tooltip}
              active={active.has(entry.id)}
              expanded={item.popup ? popup === item.popup : undefined}
              onPress={() => press(entry.id)}
            >
              <Icon size={16} />
            </ToolbarButton>
          );
        })}
        <Divider />
        <ToolbarButton testId="toolbar-createTask" tooltip="Create task from selection" onPress={() => pick({ id: "createTask" })}>
          <ListTodo size={16} />
        </ToolbarButton>
        {popup && (
          <div ref={popupRef} data-testid={`toolbar-popup-${popup}`} className={`absolute left-1/2 -translate-x-1/2 ${opensUp ? "bottom-full mb-2" : "top-full mt-2"} ${popupPanel}`}>
            <ToolbarPopup kind={popup} onPick={pick} onEscapeStep={onEscapeStep} />
          </div>
        )}
      </div>
    </Layer>
  );
}
