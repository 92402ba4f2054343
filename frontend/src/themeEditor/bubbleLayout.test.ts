import { describe, expect, it } from "vitest";
import { normalizeToolbarLayout, toolbarItemIds, type ToolbarLayout } from "../editor";
import { moveItem, setShown } from "./bubbleLayout";

const layout = (order: string[], disabled: string[] = []) => normalizeToolbarLayout({ order, disabled });

describe("bubble menu layout", () => {
  it.each<[string, unknown, string[], string[]]>([
    ["unknown ids dropped", { order: ["bold", "sparkle", "italic"], disabled: ["ghost"] }, ["bold", "italic"], []],
    ["duplicates dropped", { order: ["italic", "bold", "italic"], disabled: ["h1", "h1"] }, ["italic", "bold"], ["h1"]],
    ["nothing stored", null, [], []],
  ])("reads a stored layout: %s, missing items appended", (_case, stored, head, disabled) => {
    const read = normalizeToolbarLayout(stored);
    expect(read.order.slice(0, head.length)).toEqual(head);
    expect([...read.order].sort()).toEqual([...toolbarItemIds].sort());
    expect(read.disabled).toEqual(disabled);
  });

  it.each<[string, (l: ToolbarLayout) => ToolbarLayout, string[], string[]]>([
    ["a drag moves one row and keeps the hidden list", (l) => moveItem(l, 0, 2), ["italic", "underline", "bold"], ["h1"]],
    ["a drag past the end changes nothing", (l) => moveItem(l, 0, 99), ["bold", "italic", "underline"], ["h1"]],
    ["switching off hides once", (l) => setShown(setShown(l, "bold", false), "bold", false), ["bold", "italic", "underline"], ["h1", "bold"]],
    ["switching on shows and keeps the order", (l) => setShown(l, "h1", true), ["bold", "italic", "underline"], []],
  ])("%s", (_case, edit, head, disabled) => {
    const next = edit(layout(["bold", "italic", "underline"], ["h1"]));
    expect(next.order.slice(0, 3)).toEqual(head);
    expect(next.disabled).toEqual(disabled);
  });
});
