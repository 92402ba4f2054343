// The UI window events screens talk through, each with the detail it carries.
// Names and details live only here: dispatch and listen through these two helpers.
import { useEffect, useEffectEvent } from "react";

/** A texture record travels as the picker made it; its readers validate it. */
export interface UiEvents {
  "corvella:new-note": undefined;
  "corvella:notes-refresh": undefined;
  /** These notes were written outside the open editors (clipper, sync, a task's note, a restore). */
  "corvella:notes-changed-elsewhere": { ids: string[] };
  "corvella:folders-refresh": undefined;
  /** Boards, columns and cards changed outside the boards view (another machine's changes). */
  "corvella:boards-refresh": undefined;
  "corvella:board-imported": { boardId: string };
  "corvella:open-reminders": undefined;
  "corvella:open-tasks": undefined;
  "corvella:open-trash": undefined;
  /** The palette's or the tray's "Import notes…". */
  "corvella:open-import": undefined;
  /** Exports dropped on the window: the importer asks before it imports them. */
  "corvella:import-dropped": { paths: string[] };
  /** Image files dropped on the real window; the editor under the point, if any, takes them. */
  "corvella:images-dropped": { paths: string[]; x: number; y: number };
  "corvella:open-lock-settings": undefined;
  "corvella:open-history": undefined;
  /** The dashboard answers "open-history" with the note open in the main editor. */
  "corvella:show-history": { noteId: string; title: string };
  "corvella:toggle-view": undefined;
  /** The palette's tag commands; the dashboard asks which tag. */
  "corvella:tag-command": { command: "filter" | "rename" };
  /** The palette's key; the palette opens or closes. */
  "corvella:toggle-palette": undefined;
  /** The Settings screen's "Theme" row. */
  "corvella:open-theme-editor": undefined;
  "corvella:quick-capture": { hide: boolean };
  "corvella:create-task-from-selection": { text: string };
  "corvella:confirm": string;
  "corvella:prompt-password": string;
  /** The share designer, with the note's stored content. */
  "corvella:open-share": { content: string };
  "bubble-menu-layout-changed": undefined;
  "texture-settings-changed": unknown;
}

export type UiEventName = keyof UiEvents;

type DetailArgs<E extends UiEventName> = UiEvents[E] extends undefined ? [] : [detail: UiEvents[E]];

export function dispatchUiEvent<E extends UiEventName>(name: E, ...[detail]: DetailArgs<E>): void {
  window.dispatchEvent(new CustomEvent(name, detail === undefined ? undefined : { detail }));
}

/** Listens for the event while the component is mounted; `fn` may change freely between renders. */
export function useUiEvent<E extends UiEventName>(name: E, fn: (detail: UiEvents[E]) => void): void {
  const handle = useEffectEvent((detail: UiEvents[E]) => fn(detail));
  useEffect(() => onUiEvent(name, (detail) => handle(detail)), [name]);
}

/** The same outside React; returns the function that stops listening. */
export function onUiEvent<E extends UiEventName>(name: E, fn: (detail: UiEvents[E]) => void): () => void {
  const listener = (event: Event) => fn((event as CustomEvent<UiEvents[E]>).detail);
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}
