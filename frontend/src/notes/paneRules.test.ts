// Random sequences of what a user does with open notes, run against the pane
// rules with the editor's real draft store behind every open session and the
// dashboard's save rule behind every save. After each step: every open note
// has a visible editor, nothing typed is dropped, a new note is stored once,
// the sidebar shows whenever split view is off.
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { newId, type NoteRow } from "../data";
import type { NoteDraft } from "../editor";
// eslint-disable-next-line no-restricted-imports -- the panes are checked against the editor's real draft store
import { NoteDraftStore } from "../editor/panel/draftStore";
import { note } from "./notes.fixtures";
import { initialPanes, openSessions, paneLayout, paneStep, type PaneAction, type PaneState } from "./paneRules";
import { savedRecord } from "./saveRule";

const FOLDER = "5e6f7a8b-9c0d-4e1f-8a2b-3c4d5e6f7a8b";
const seedNotes = (): NoteRow[] => [1, 2, 3].map((i) => note(`0000000${i}-0000-4000-8000-00000000000${i}`, { title: `Note ${i}`, content: `text ${i}` }));

type Side = "main" | "right";
type Command =
  | { kind: "open" | "deep-link"; index: number }
  | { kind: "new" | "new-alone" | "split" }
  | { kind: "type" | "autosave" | "close" | "link" | "delete-open"; side: Side; text: string }
  | { kind: "delete-listed"; index: number };

/** The dashboard with its editors: the rules, the draft stores, the lists, the store. */
class Dashboard {
  state: PaneState = initialPanes;
  notes = seedNotes();
  readonly drafts = new Map<number, NoteDraftStore>();
  /** Rows written as new notes, by the session that wrote them. */
  readonly inserts: { id: string; session: number }[] = [];
  readonly lost: string[] = [];
  private deleted = new Set<string>();

  private depth = 0;

  /** Like React, editors mount and unmount only once the outermost handler is done. */
  dispatch(action: PaneAction): void {
    const { state, effects } = paneStep(this.state, action);
    this.state = state;
    this.depth += 1;
    for (const effect of effects) if (effect.type === "flush") this.drafts.get(effect.session)?.saveNow();
    this.depth -= 1;
    if (this.depth === 0) this.mount();
  }

  /** What React does on render: new sessions get an editor, gone ones lose it, open ones take their note. */
  private mount(): void {
    const open = new Map(
      [this.state.main, this.state.right].flatMap((pane) => (pane ? [[pane.session, pane.note] as const] : [])),
    );
    for (const [session, store] of this.drafts) {
      if (open.has(session)) continue;
      const { dirty, fields, savedId } = store.getSnapshot();
      if (dirty && !(savedId && this.deleted.has(savedId))) this.lost.push(`session ${session}: "${fields.content}"`);
      store.dispose();
      this.drafts.delete(session);
    }
    for (const [session, paneNote] of open) {
      const store = this.drafts.get(session);
      if (store) store.load(paneNote);
      else this.drafts.set(session, new NoteDraftStore(paneNote, this.host(session)));
    }
  }

  private host(session: number) {
    return {
      onSave: (draft: NoteDraft, keepOpen: boolean) => {
        const previous = this.notes.find((n) => n.id === draft.id);
        const record = savedRecord(draft, draft.id, previous, FOLDER, new Date().toISOString());
        if (previous) this.notes = this.notes.map((n) => (n.id === record.id ? record : n));
        else {
          this.inserts.push({ id: record.id, session });
          this.notes = [record, ...this.notes];
        }
        this.dispatch({ type: "saved", session, note: record, keepOpen });
      },
      onClose: () => this.dispatch({ type: "close", session }),
      onRefusedClose: () => {},
      newId,
      now: () => new Date().toISOString(),
    };
  }

  /** The editor the user can reach on that side, if one shows. */
  visible(side: Side): NoteDraftStore | undefined {
    const layout = paneLayout(this.state, false);
    const pane = side === "main" ? this.state.main : layout.rightShown ? this.state.right : null;
    return pane ? this.drafts.get(pane.session) : undefined;
  }

  run(command: Command): void {
    const listed = (index: number) => this.notes[index % this.notes.length];
    switch (command.kind) {
      case "open":
      case "deep-link": {
        const target = listed(command.index);
        if (target) this.dispatch({ type: command.kind, note: target });
        return;
      }
      case "new":
      case "new-alone":
        this.dispatch({ type: command.kind });
        return;
      case "split":
        // The tool saves first, then asks for the switch.
        this.visible("main")?.saveNow();
        this.dispatch({ type: "toggle-split" });
        return;
      case "type":
        this.visible(command.side)?.edit({ content: command.text });
        return;
      case "autosave":
        this.visible(command.side)?.saveNow();
        return;
      case "close":
        this.visible(command.side)?.close();
        return;
      case "link": {
        const pane = command.side === "main" ? this.state.main : this.state.right;
        if (pane && this.visible(command.side)) this.dispatch({ type: "request-link", session: pane.session, selectedText: command.text });
        return;
      }
      case "delete-open": {
        const id = this.visible(command.side)?.getSnapshot().savedId;
        if (id) this.remove(id);
        return;
      }
      case "delete-listed": {
        const target = listed(command.index);
        if (target) this.remove(target.id);
        return;
      }
    }
  }

  private remove(id: string): void {
    this.deleted.add(id);
    this.notes = this.notes.filter((n) => n.id !== id);
    this.dispatch({ type: "deleted", id });
  }
}

function checkInvariants(d: Dashboard): void {
  const { state } = d;
  const layout = paneLayout(state, true);
  // An open note always has an editor that shows.
  if (state.split) expect(state.main, "split view without a left editor").not.toBeNull();
  if (state.right) expect(state.split, "a right pane outside split view").toBe(true);
  if (state.link) expect(state.split).toBe(true);
  if (state.main) expect(layout.mainAs).not.toBeNull();
  if (state.right && !state.link) expect(layout.rightShown).toBe(true);
  expect([...d.drafts.keys()].sort()).toEqual(openSessions(state).sort());
  if (state.pendingLink) expect(openSessions(state)).toContain(state.pendingLink.session);
  // The sidebar shows whenever no split is on.
  expect(layout.sidebar).toBe(!state.split);
  // Nothing typed is dropped; a new note is stored once.
  expect(d.lost).toEqual([]);
  const sessions = d.inserts.map((i) => i.session);
  expect(new Set(sessions).size, "a session stored two new notes").toBe(sessions.length);
  expect(new Set(d.notes.map((n) => n.id)).size).toBe(d.notes.length);
}

const side = fc.constantFrom<Side>("main", "right");
const text = fc.string({ minLength: 1, maxLength: 6 });
const command: fc.Arbitrary<Command> = fc.oneof(
  fc.record({ kind: fc.constantFrom("open" as const, "deep-link" as const, "delete-listed" as const), index: fc.nat(5) }),
  fc.record({ kind: fc.constantFrom("new" as const, "new-alone" as const, "split" as const) }),
  fc.record({ kind: fc.constantFrom("type" as const, "autosave" as const, "close" as const, "link" as const, "delete-open" as const), side, text }),
  // Typing is what the user does most.
  fc.record({ kind: fc.constant("type" as const), side, text }),
);

describe("the panes under random use", () => {
  it("keep an editor for every open note, every typed character and one stored row per new note", () => {
    fc.assert(
      fc.property(fc.array(command, { maxLength: 40 }), (commands) => {
        const d = new Dashboard();
        for (const c of commands) {
          d.run(c);
          checkInvariants(d);
        }
        // Closing what is still open stores what was typed last.
        d.run({ kind: "close", side: "right", text: "" });
        d.run({ kind: "close", side: "main", text: "" });
        checkInvariants(d);
      }),
      { numRuns: 400 },
    );
  });
});

describe("the panes, case by case", () => {
  const start = (...commands: Command[]) => {
    const d = new Dashboard();
    for (const c of commands) d.run(c);
    return d;
  };

  it("a new note typed in split view and handed to the left by closing it is stored once, in the open folder", () => {
    const d = start({ kind: "open", index: 0 }, { kind: "split" }, { kind: "new" }, { kind: "type", side: "right", text: "draft" });
    d.run({ kind: "close", side: "main", text: "" });
    expect(d.inserts).toHaveLength(1);
    expect(d.notes[0]).toMatchObject({ content: "draft", folder_id: FOLDER });
    expect(d.state).toMatchObject({ split: false, right: null, main: { note: { content: "draft" } } });
  });

  it("link mode from a dialog keeps the editor and sends the picked target back to it", () => {
    const d = start({ kind: "new" }, { kind: "type", side: "main", text: "see also" });
    const session = d.state.main?.session;
    d.run({ kind: "link", side: "main", text: "also" });
    expect(d.state).toMatchObject({ split: true, main: { session } });
    d.run({ kind: "type", side: "main", text: "see also, later" });
    d.run({ kind: "open", index: 1 });
    expect(d.state).toMatchObject({ split: false, link: null, main: { session }, pendingLink: { session, selectedText: "also" } });
    expect(d.drafts.get(session!)?.getSnapshot().fields.content).toBe("see also, later");
  });

  it.each([
    ["Ctrl+N from the editor in split view", { kind: "new-alone" } as Command],
    ["deleting the left note", { kind: "delete-open", side: "main", text: "" } as Command],
  ])("%s leaves an editor on screen", (_, last) => {
    const d = start({ kind: "open", index: 0 }, { kind: "split" }, { kind: "open", index: 1 }, last);
    expect(d.state.main).not.toBeNull();
    checkInvariants(d);
  });

  it("a deep link in link mode opens in the main editor instead of becoming the link", () => {
    const d = start({ kind: "open", index: 0 }, { kind: "link", side: "main", text: "x" }, { kind: "deep-link", index: 2 });
    expect(d.state).toMatchObject({ link: null, split: false, pendingLink: null, main: { note: { id: d.notes[2]?.id } } });
  });
});
