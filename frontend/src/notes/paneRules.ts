// Which notes are open where, as a pure function of state and action: the main
// editor, in split view the right pane, and link mode, which borrows the list
// to let the user pick a target note. Each open editor is a session; a session
// that stays in the state keeps its editor (and what was typed there) whatever
// the layout does, and one that leaves it is saved first.
import type { NoteRow } from "../data";
import type { PendingLink } from "../editor";
import { titleOrUntitled } from "./noteRecords";

/** An open editor: a stored note, or null for a new one. */
export interface Pane {
  note: NoteRow | null;
  /** One per editor instance: a fresh note gets a fresh session. */
  session: number;
}

export interface PaneState {
  main: Pane | null;
  right: Pane | null;
  split: boolean;
  /** Picking a link target: the editor that asked, and the split state to return to. */
  link: { session: number; selectedText: string; splitBefore: boolean } | null;
  /** The picked target, waiting for the editor of `session` to insert it. */
  pendingLink: (PendingLink & { session: number }) | null;
  nextSession: number;
}

export type PaneAction =
  /** A click on a note in the lists. */
  | { type: "open"; note: NoteRow }
  /** A `?note=` location: always the main editor. */
  | { type: "deep-link"; note: NoteRow }
  /** The new-note button or Ctrl/Cmd+N in the list: the right pane in split view. */
  | { type: "new" }
  /** "corvella:new-note": close what is open, an empty main editor. */
  | { type: "new-alone" }
  | { type: "toggle-split" }
  | { type: "request-link"; session: number; selectedText: string }
  | { type: "link-inserted" }
  /** The editor of `session` ran its close step. */
  | { type: "close"; session: number }
  | { type: "saved"; session: number; note: NoteRow; keepOpen: boolean }
  /** A stored change made outside the editor (a pin flip). */
  | { type: "note-changed"; note: NoteRow }
  | { type: "deleted"; id: string };

export type PaneEffect =
  /** That editor is going: run its save step now. */
  | { type: "flush"; session: number }
  | { type: "toast"; message: string; error?: boolean; icon?: string; duration?: number };

export interface PaneStep {
  state: PaneState;
  effects: PaneEffect[];
}

export const initialPanes: PaneState = { main: null, right: null, split: false, link: null, pendingLink: null, nextSession: 1 };

/** What the dashboard draws for a state. */
export interface PaneLayout {
  /** The main editor as a dialog over the list, or as the left pane. */
  mainAs: "dialog" | "pane" | null;
  /** The right pane is drawn (it is kept, hidden, while link mode borrows its place). */
  rightShown: boolean;
  /** The note lists are drawn (unless the user hid them). */
  list: boolean;
  /** The notebooks sidebar, in sidebar view mode. */
  sidebar: boolean;
}

export function paneLayout(s: PaneState, sidebarMode: boolean): PaneLayout {
  const rightShown = s.split && s.right !== null && s.link === null;
  return {
    mainAs: s.main === null ? null : s.split ? "pane" : "dialog",
    rightShown,
    list: !rightShown,
    sidebar: sidebarMode && !s.split,
  };
}

export const openSessions = (s: PaneState): number[] => [s.main, s.right].flatMap((p) => (p ? [p.session] : []));

export function paneStep(before: PaneState, action: PaneAction): PaneStep {
  const toasts: PaneEffect[] = [];
  const say = (message: string, extra: Omit<Extract<PaneEffect, { type: "toast" }>, "type" | "message"> = {}) =>
    toasts.push({ type: "toast", message, ...extra });
  // Sessions that leave without a save of their own: closed (the close step saved) or deleted.
  const unsaved = new Set<number>();
  const next = reduce(before, action, say, unsaved);
  const stays = new Set(openSessions(next));
  const flushes: PaneEffect[] = openSessions(before)
    .filter((session) => !stays.has(session) && !unsaved.has(session))
    .map((session) => ({ type: "flush", session }));
  // A new note handed from the right pane to the main editor is saved there.
  const handed = before.right?.note === null ? before.right.session : null;
  if (handed !== null && next.main?.session === handed) flushes.push({ type: "flush", session: handed });
  const pendingLink = next.pendingLink && stays.has(next.pendingLink.session) ? next.pendingLink : null;
  return { state: { ...next, pendingLink }, effects: [...flushes, ...toasts] };
}

type Say = (message: string, extra?: { error?: boolean; icon?: string; duration?: number }) => void;

function fresh(s: PaneState, note: NoteRow | null): [Pane, PaneState] {
  return [{ note, session: s.nextSession }, { ...s, nextSession: s.nextSession + 1 }];
}

/** Link mode ends without a target: the split state returns to what it was. */
function endLink(s: PaneState): PaneState {
  if (!s.link) return s;
  const split = s.link.splitBefore;
  return { ...s, link: null, split, right: split ? s.right : null };
}

const holds = (pane: Pane | null, id: string) => pane?.note?.id === id;

function reduce(s: PaneState, action: PaneAction, say: Say, unsaved: Set<number>): PaneState {
  switch (action.type) {
    case "open": {
      const { note } = action;
      if (s.link) {
        const { session, selectedText, splitBefore } = s.link;
        const pendingLink = { id: note.id, title: titleOrUntitled(note.title), selectedText, session };
        return { ...s, link: null, split: splitBefore, pendingLink };
      }
      if (s.split) {
        if (holds(s.main, note.id)) {
          say("This note is already open on the left");
          return s;
        }
        if (holds(s.right, note.id)) return s;
        const [right, t] = fresh(s, note);
        return { ...t, right };
      }
      if (holds(s.main, note.id)) return s;
      const [main, t] = fresh(s, note);
      return { ...t, main };
    }
    case "deep-link": {
      const t = endLink(s);
      if (holds(t.main, action.note.id) || holds(t.right, action.note.id)) return t;
      const [main, u] = fresh(t, action.note);
      return { ...u, main };
    }
    case "new": {
      const t = endLink(s);
      const [pane, u] = fresh(t, null);
      return t.split ? { ...u, right: pane } : { ...u, main: pane };
    }
    case "new-alone": {
      const [main, t] = fresh(s, null);
      return { ...t, main, right: null, split: false, link: null };
    }
    case "toggle-split": {
      if (s.link) return endLink(s);
      if (!s.split) {
        if (!s.main) return s;
        say("Select a note to open on the right", { duration: 3000 });
        return { ...s, split: true, right: null };
      }
      if (s.right?.note) {
        say("Close the right note to exit split view", { error: true });
        return s;
      }
      return { ...s, split: false, right: null };
    }
    case "request-link": {
      if (!openSessions(s).includes(action.session)) return s;
      const link = { session: action.session, selectedText: action.selectedText, splitBefore: s.link ? s.link.splitBefore : s.split };
      say("Select a note from the list to link", { icon: "🔗" });
      return { ...s, link, split: true };
    }
    case "link-inserted":
      return { ...s, pendingLink: null };
    case "close":
      unsaved.add(action.session);
      return close(s, action.session);
    case "saved": {
      const put = (pane: Pane | null) =>
        pane && pane.session === action.session && (pane.note === null || pane.note.id === action.note.id) ? { ...pane, note: action.note } : pane;
      const t = { ...s, main: put(s.main), right: put(s.right) };
      if (action.keepOpen) return t;
      unsaved.add(action.session);
      return close(t, action.session);
    }
    case "note-changed": {
      const put = (pane: Pane | null) => (pane && holds(pane, action.note.id) ? { ...pane, note: action.note } : pane);
      return { ...s, main: put(s.main), right: put(s.right) };
    }
    case "deleted": {
      let t = s;
      for (const pane of [s.right, s.main]) {
        if (!pane || !holds(pane, action.id)) continue;
        unsaved.add(pane.session);
        t = close(t, pane.session);
      }
      return t;
    }
  }
}

/**
 * An editor goes. Closing the left pane in split view hands the right pane's
 * editor (its note, or a new note with what was typed in it) to the main
 * editor and ends split view.
 */
function close(s: PaneState, session: number): PaneState {
  if (s.right?.session === session) return { ...(s.link?.session === session ? endLink(s) : s), right: null };
  if (s.main?.session !== session) return s;
  const t = endLink(s);
  if (!t.split) return { ...t, main: null };
  return { ...t, main: t.right, right: null, split: false };
}
