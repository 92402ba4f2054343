// Titles may hold markup; every place that shows one as a line of text shows
// what the reader sees, never the tags or the character references.
import { render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
/* eslint-disable no-restricted-imports -- one check of every feature's inner piece that shows a note's title */
import { VersionList } from "../history/VersionList";
import { deletePromptText } from "../protection/deletionGuard";
import { TrashEntryRow } from "../trash/TrashEntryRow";
/* eslint-enable no-restricted-imports */
import { titleOrUntitled } from "./noteRecords";

const stored = "<b>Q&amp;A</b><br>for <span style=\"color: red\">Monday</span>";
const shown = "Q&A for Monday";

describe("titles as text", () => {
  it.each([
    ["a trash row", () => render(<TrashEntryRow entry={{ id: "t", title: stored, deleted_at: null }} onRestore={vi.fn()} onDeleteForever={vi.fn()} />)],
    ["the version list", () => render(<VersionList versions={[{ id: "v", note_id: "n", title: stored, content: "", created_at: "2026-12-01T08:00:00Z" }]} selectedId={null} onSelect={vi.fn()} />)],
  ])("%s", (_, draw) => {
    draw();
    expect(screen.getByText(shown)).toBeTruthy();
  });

  it("the protected-delete prompt and the history entries", () => {
    expect(deletePromptText(titleOrUntitled(stored))).toBe(`"${shown}" is protected. Enter password to delete:`);
    expect(titleOrUntitled("<p> </p>")).toBe("Untitled");
  });
});
