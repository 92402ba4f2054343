import { describe, expect, it } from "vitest";
import { dragOutcome } from "./dropTarget";

const folders = [{ id: "f1" }, { id: "f2" }];
const at = (droppableId: string, index = 0) => ({ droppableId, index });

describe("what a drop does", () => {
  it.each([
    ["a tab moved along the tabs", at("folders-list", 0), at("folders-list", 1), null, null, { kind: "folders", from: 0, to: 1 }],
    ["a tab dropped on a note list", at("folders-list", 0), at("unpinned-notes", 1), null, null, null],
    ["a tab let go on the next tab takes its place", at("folders-list", 0), null, { droppableId: "folders-list", draggableId: "folder:f2" }, null, { kind: "folders", from: 0, to: 1 }],
    ["a tab let go on a tab that is gone", at("folders-list", 1), null, { droppableId: "folders-list", draggableId: "folder:f9" }, null, null],
    ["a note combined with a tab", at("unpinned-notes"), null, { droppableId: "folders-list", draggableId: "folder:f2" }, null, { kind: "move", folderId: "f2" }],
    ["a note at a tab's index", at("unpinned-notes"), at("folders-list", 0), null, null, { kind: "move", folderId: "f1" }],
    ["a note past the last tab", at("unpinned-notes"), at("folders-list", 2), null, null, { kind: "move", folderId: "f2" }],
    ["a note on a sidebar row", at("pinned-notes"), at("sidebar-folder-f1"), null, null, { kind: "move", folderId: "f1" }],
    ["a note over the sidebar's All Notes", at("pinned-notes"), null, null, "__all__", { kind: "move", folderId: null }],
    ["a note within the lists", at("unpinned-notes"), at("pinned-notes", 0), null, null, { kind: "notes" }],
    ["a note dropped nowhere", at("unpinned-notes"), null, null, null, null],
  ] as const)("%s", (_, source, destination, combine, sidebar, expected) => {
    expect(dragOutcome({ source, destination, combine }, folders, sidebar)).toEqual(expected);
  });
});
