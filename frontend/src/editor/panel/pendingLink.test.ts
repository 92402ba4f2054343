import { describe, expect, it } from "vitest";
import { insertPendingLink } from "./pendingLink";

const id = "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d";
const a = (text: string) => `<a href="/dashboard?note=${id}">${text}</a>`;

describe("insertPendingLink", () => {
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
    insertPendingLink(root, { id, title: "Trip", selectedText });
    expect(root.innerHTML).toBe(expected);
  });

  it("keeps markup in the title as text", () => {
    const root = document.createElement("div");
    insertPendingLink(root, { id, title: "<img src=x onerror=alert(1)>", selectedText: "" });
    expect(root.querySelector("img")).toBeNull();
  });
});
