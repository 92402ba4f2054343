import { describe, expect, it } from "vitest";
import { insertPendingLinkInAreas } from "./pendingLink";

const id = "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d";
const a = (text: string) => `<a href="/dashboard?note=${id}">${text}</a>`;

describe("a pending link in one area", () => {
  it.each([
    ["replaces the first occurrence, keeping the space after it", "see plan and plan", "plan", `see ${a("plan")} and plan`],
    ["adds a space when a letter follows", "the planet", "plan", `the ${a("plan")} et`],
    ["adds a space at the very end", "my plan", "plan", `my ${a("plan")} `],
    ["finds text split across elements", "a <b>bo</b>ld move", "bold", `a <b></b>${a("bold")} move`],
    ["appends the selected text when it is not there", "nothing here", "plan", `nothing here ${a("plan")}`],
    ["appends the title when nothing was selected", "text", "", `text ${a("Trip")}`],
    ["appends to an empty note", "", "", ` ${a("Trip")}`],
  ])("%s", (_name, markup, selectedText, expected) => {
    const root = document.createElement("div");
    root.innerHTML = markup;
    insertPendingLinkInAreas([root], { id, title: "Trip", selectedText });
    expect(root.innerHTML).toBe(expected);
  });

  it("keeps markup in the title as text", () => {
    const root = document.createElement("div");
    insertPendingLinkInAreas([root], { id, title: "<img src=x onerror=alert(1)>", selectedText: "" });
    expect(root.querySelector("img")).toBeNull();
  });
});

describe("a pending link over blocks", () => {
  const areas = (...markups: string[]) =>
    markups.map((markup) => {
      const area = document.createElement("div");
      area.innerHTML = markup;
      return area;
    });

  it.each([
    ["links in the first block that holds the text", ["intro", "the plan", "plan B"], "plan", 1, ["intro", `the ${a("plan")} `, "plan B"]],
    ["appends to the last block otherwise", ["intro", "outro"], "plan", 1, ["intro", `outro ${a("plan")}`]],
  ])("%s", (_name, markups, selectedText, changed, expected) => {
    const blocks = areas(...markups);
    expect(insertPendingLinkInAreas(blocks, { id, title: "Trip", selectedText })).toBe(blocks[changed]);
    expect(blocks.map((b) => b.innerHTML)).toEqual(expected);
  });

  it("changes nothing without areas", () => {
    expect(insertPendingLinkInAreas([], { id, title: "Trip", selectedText: "" })).toBeNull();
  });
});
