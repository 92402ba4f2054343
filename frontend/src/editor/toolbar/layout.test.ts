import { afterEach, describe, expect, it, vi } from "vitest";
import { normalizeToolbarLayout, readToolbarLayout, saveToolbarLayout, TOOLBAR_LAYOUT_KEY, visibleItems } from "./layout";
import { toolbarEntries } from "./items";
import { toolbarItemIds } from "./types";

afterEach(() => localStorage.clear());

const rest = (...first: string[]) => [...first, ...toolbarItemIds.filter((id) => !first.includes(id))];

describe("normalizeToolbarLayout", () => {
  it.each([
    ["nothing stored", null, toolbarItemIds, []],
    ["not a record", "text", toolbarItemIds, []],
    ["an order that is not a list", { order: "bold" }, toolbarItemIds, []],
    ["a partial order gets the rest appended in default order", { order: ["emoji", "bold"] }, rest("emoji", "bold"), []],
    ["unknown ids and repeats are dropped", { order: ["x", "h2", "h2", 3], disabled: ["code", "nope", "code"] }, rest("h2"), ["code"]],
  ])("%s", (_name, stored, order, disabled) => {
    expect(normalizeToolbarLayout(stored)).toEqual({ order, disabled });
  });
});

describe("stored layout", () => {
  it("reads what was saved and announces the change", () => {
    const heard = vi.fn();
    window.addEventListener("bubble-menu-layout-changed", heard);
    saveToolbarLayout({ order: ["link", "bold"], disabled: ["italic"] });
    window.removeEventListener("bubble-menu-layout-changed", heard);
    expect(heard).toHaveBeenCalledOnce();
    expect(readToolbarLayout()).toEqual({ order: rest("link", "bold"), disabled: ["italic"] });
  });

  it("reads unparsable storage as the default layout", () => {
    localStorage.setItem(TOOLBAR_LAYOUT_KEY, "{broken");
    expect(readToolbarLayout().order).toEqual(toolbarItemIds);
  });
});

describe("toolbarEntries", () => {
  it("puts a divider wherever the group changes, also for interleaved groups", () => {
    const drawn = visibleItems({ order: ["bold", "italic", "h1", "underline", "ul", "ol"], disabled: ["italic"] });
    const picture = toolbarEntries(drawn).map((e) => (e.kind === "divider" ? "|" : e.id));
    expect(picture).toEqual(["bold", "|", "h1", "|", "underline", "|", "ul", "ol"]);
  });
});
