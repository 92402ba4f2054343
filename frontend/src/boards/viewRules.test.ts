import { describe, expect, it } from "vitest";
import { boardKeyAction } from "./boardKeys";
import type { Card } from "./card";
import { closingWrites, type DialogDraft } from "./dialogRules";
import { distinctLabels, passesFilter } from "./filterRules";
import { parseZoom, zoomAfterKey } from "./zoom";

const key = (k: string, mods: Partial<KeyboardEvent> = {}) => ({ key: k, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...mods });

describe("zoom", () => {
  it.each([["40", 100], ["abc", 100], [null, 100], ["", 100], ["160", 100], ["50", 50], ["130", 130]])("stored %j starts at %i", (stored, zoom) =>
    expect(parseZoom(stored)).toBe(zoom),
  );

  it("six presses of Ctrl and + from 100 stop at 150; - stops at 50; 0 resets", () => {
    let zoom = 100;
    for (let i = 0; i < 6; i++) zoom = zoomAfterKey(zoom, key("+", { ctrlKey: true }))!;
    expect(zoom).toBe(150);
    for (let i = 0; i < 12; i++) zoom = zoomAfterKey(zoom, key("-", { metaKey: true }))!;
    expect(zoom).toBe(50);
    expect(zoomAfterKey(zoom, key("0", { ctrlKey: true }))).toBe(100);
    expect(zoomAfterKey(zoom, key("+"))).toBeNull();
  });

  it.each([
    { name: "Ctrl+1 closes even while hidden", k: key("1", { ctrlKey: true }), open: false, text: false, out: { kind: "close" } },
    { name: "Ctrl+2 opens", k: key("2", { ctrlKey: true }), open: false, text: false, out: { kind: "open" } },
    { name: "ArrowRight scrolls", k: key("ArrowRight"), open: true, text: false, out: { kind: "scroll", by: 160 } },
    { name: "ArrowLeft in a text field is the field's", k: key("ArrowLeft"), open: true, text: true, out: null },
    { name: "arrows do nothing while hidden", k: key("ArrowLeft"), open: false, text: false, out: null },
    { name: "Alt+arrow is left alone", k: key("ArrowLeft", { altKey: true }), open: true, text: false, out: null },
  ])("$name", ({ k, open, text, out }) => expect(boardKeyAction(k, open, 100, text)).toEqual(out));
});

const card: Card = {
  id: "t",
  text: "Write report",
  isCompleted: false,
  createdAt: "",
  position: 0,
  columnId: "c",
  linkedNoteId: null,
  description: "quarterly",
  dueDate: "2026-03-09",
  checklist: '[{"text":"a","done":false}]',
  labels: '[{"name":"work","color":"#3b82f6"}]',
};

describe("closing the task dialog", () => {
  const same: DialogDraft = { title: "Write report", description: "quarterly", dueDate: "2026-03-09", checklist: [{ text: "a", done: false }], labels: [{ name: "work", color: "#3b82f6" }] };
  it.each([
    { name: "unchanged writes nothing", draft: same, writes: [] },
    { name: "a blank title writes nothing", draft: { ...same, title: "  ", description: "new" }, writes: [] },
    { name: "an emptied checklist stores null", draft: { ...same, checklist: [] }, writes: [{ description: "quarterly", due_date: "2026-03-09", checklist: null, labels: '[{"name":"work","color":"#3b82f6"}]' }] },
    {
      name: "a new title is written first, trimmed; an empty description and date store null",
      draft: { ...same, title: " Report ", description: "  ", dueDate: "" },
      writes: [{ text: "Report" }, { description: null, due_date: null, checklist: '[{"text":"a","done":false}]', labels: '[{"name":"work","color":"#3b82f6"}]' }],
    },
  ])("$name", ({ draft, writes }) => expect(closingWrites(card, draft)).toEqual(writes));
});

describe("the filter row", () => {
  const today = "2026-03-10";
  it.each([
    { f: { text: "REPORT", overdue: false, label: null }, pass: true },
    { f: { text: "quarter", overdue: false, label: null }, pass: true },
    { f: { text: "other", overdue: false, label: null }, pass: false },
    { f: { text: "", overdue: true, label: null }, pass: true },
    { f: { text: "", overdue: false, label: "work" }, pass: true },
    { f: { text: "", overdue: false, label: "home" }, pass: false },
    { f: { text: "report", overdue: true, label: "home" }, pass: false },
  ])("$f → $pass", ({ f, pass }) => expect(passesFilter(card, f, today)).toBe(pass));

  it("a completed overdue card does not pass Overdue", () => {
    expect(passesFilter({ ...card, isCompleted: true }, { text: "", overdue: true, label: null }, today)).toBe(false);
  });

  it("label chips: one per name, first colour met, in the order met", () => {
    const other = { ...card, labels: '[{"name":"home","color":"#ef4444"},{"name":"work","color":"#a855f7"}]' };
    expect(distinctLabels([card, other])).toEqual([{ name: "work", color: "#3b82f6" }, { name: "home", color: "#ef4444" }]);
  });
});
