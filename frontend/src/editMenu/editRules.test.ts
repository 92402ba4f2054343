import { describe, expect, it } from "vitest";
import { clampMenu, editTargetOf, pasteInto, wordAt } from "./editRules";

describe("clampMenu", () => {
  it.each([
    { at: [100, 100], view: [800, 600], want: { left: 100, top: 100 } },
    // Near the right and bottom edges the 180 × 210 box moves back inside.
    { at: [790, 590], view: [800, 600], want: { left: 612, top: 382 } },
    { at: [612, 382], view: [800, 600], want: { left: 612, top: 382 } },
    { at: [613, 383], view: [800, 600], want: { left: 612, top: 382 } },
    { at: [0, 3], view: [800, 600], want: { left: 8, top: 8 } },
    { at: [-50, -50], view: [800, 600], want: { left: 8, top: 8 } },
    // A window smaller than the menu keeps its top-left corner in view.
    { at: [50, 50], view: [150, 150], want: { left: 8, top: 8 } },
  ])("$at in $view", ({ at: [x, y], view: [w, h], want }) => {
    expect(clampMenu(x!, y!, w!, h!)).toEqual(want);
  });
});

describe("editTargetOf", () => {
  const input = (type: string) => Object.assign(document.createElement("input"), { type });
  it.each<[string, HTMLElement | null, "field" | "editable" | null]>([
    ["text input", input("text"), "field"],
    ["search input", input("search"), "field"],
    ["password input", input("password"), "field"],
    ["text area", document.createElement("textarea"), "field"],
    ...["checkbox", "radio", "button", "submit", "reset", "range", "color", "file", "image"].map((t): [string, HTMLElement, null] => [`${t} input`, input(t), null]),
    ["plain div", document.createElement("div"), null],
    ["nothing", null, null],
  ])("%s", (_name, element, want) => {
    expect(editTargetOf(element)?.kind ?? null).toBe(want);
  });

  it("answers an editable child with its editing host", () => {
    const host = document.createElement("div");
    host.contentEditable = "true";
    host.innerHTML = "<p><b>bold</b></p>";
    document.body.append(host);
    // jsdom computes no isContentEditable; the browser does.
    for (const el of [host, ...host.querySelectorAll("*")]) Object.defineProperty(el, "isContentEditable", { value: true });
    expect(editTargetOf(host.querySelector("b"))).toEqual({ kind: "editable", element: host });
    host.remove();
  });
});

describe("pasteInto", () => {
  it.each([
    { value: "hello world", start: 6, end: 11, text: "there", want: { value: "hello there", caret: 11 } },
    { value: "hello", start: 0, end: 0, text: ">> ", want: { value: ">> hello", caret: 3 } },
    { value: "hello", start: 5, end: 5, text: "!", want: { value: "hello!", caret: 6 } },
    { value: "abc", start: 0, end: 3, text: "", want: { value: "", caret: 0 } },
    // Inputs that report no selection (email, number) take the text at the end.
    { value: "a@b", start: null, end: null, text: ".c", want: { value: "a@b.c", caret: 5 } },
    { value: "abc", start: 9, end: 12, text: "d", want: { value: "abcd", caret: 4 } },
  ])("$value [$start,$end] + $text", ({ value, start, end, text, want }) => {
    expect(pasteInto(value, start, end, text)).toEqual(want);
  });
});

describe("wordAt", () => {
  it.each([
    { text: "I recieve it", at: 5, want: { word: "recieve", start: 2, end: 9 } },
    { text: "I recieve it", at: 2, want: { word: "recieve", start: 2, end: 9 } },
    { text: "I recieve it", at: 9, want: { word: "recieve", start: 2, end: 9 } },
    { text: "don't stop", at: 1, want: { word: "don't", start: 0, end: 5 } },
    // Quotes around a word are not part of it.
    { text: "'tis' end", at: 2, want: { word: "tis", start: 1, end: 4 } },
    { text: "naïve café", at: 8, want: { word: "café", start: 6, end: 10 } },
    { text: "a, b", at: 2, want: null },
    { text: "12 345", at: 4, want: null },
    { text: "", at: 0, want: null },
    { text: "word", at: 99, want: { word: "word", start: 0, end: 4 } },
  ])("$text at $at", ({ text, at, want }) => {
    expect(wordAt(text, at)).toEqual(want);
  });
});
