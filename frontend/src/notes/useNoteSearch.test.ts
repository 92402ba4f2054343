import { renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { listedOf } from "./noteRecords";
import { note } from "./notes.fixtures";
import { useNoteSearch } from "./useNoteSearch";

const stored = [
  note("0000000a-0000-4000-8000-00000000000a", { title: "Groceries", content: "<p>milk and bread</p>" }),
  note("0000000b-0000-4000-8000-00000000000b", { title: "Trip", content: "<p>pack bags</p>" }),
  note("0000000c-0000-4000-8000-00000000000c", { title: "Rare", content: "<p>&eacute; milk</p>" }),
];
const listed = stored.map(listedOf);
const rows = stored.map(({ preview: _preview, ...row }) => row);

let host: TableHost | undefined;
afterEach(() => host?.uninstall());

/** The ids whose contents the page read itself. */
const contentsRead = (h: TableHost) =>
  h
    .sent("DBSelect", "notes")
    .map(([options]) => options as { columns?: string[]; filters: { value: unknown }[] })
    .filter((o) => o.columns?.includes("content"))
    .flatMap((o) => o.filters.flatMap((f) => (Array.isArray(f.value) ? f.value : [])));

const shownIds = (search: ReturnType<typeof useNoteSearch>, notes = listed) => notes.filter((n) => search.shows(n)).map((n) => n.id);

describe("the list search's reads", () => {
  it("reads no content while nobody searches, nor for a search the host answers", async () => {
    host = installTableHost({ notes: rows });
    const { result, rerender } = renderHook(({ committed }) => useNoteSearch(listed, committed), { initialProps: { committed: "" } });
    rerender({ committed: "milk" });
    await waitFor(() => expect(result.current.complete).toBe(true));
    expect(shownIds(result.current)).toEqual([stored[0]!.id, stored[2]!.id]);
    expect(contentsRead(host)).toEqual([]);
  });

  it("reads only the notes the host leaves unsure, and a row saved since the answer", async () => {
    host = installTableHost(
      { notes: rows },
      { MatchNotes: async () => JSON.stringify({ hits: [stored[0]!.id], unsure: [stored[2]!.id] }) },
    );
    const { result, rerender } = renderHook(({ notes }) => useNoteSearch(notes, "milk"), { initialProps: { notes: listed } });
    await waitFor(() => expect(result.current.complete).toBe(true));
    expect(contentsRead(host)).toEqual([stored[2]!.id]);
    expect(shownIds(result.current)).toEqual([stored[0]!.id, stored[2]!.id]);

    // The trip note now holds "milk": its new row is read, the others are not read again.
    host.tables.notes![1]!.content = "<p>milk for the trip</p>";
    const saved = [listed[0]!, { ...listed[1]!, updated_at: "2026-12-02T10:00:00.000Z", preview: "milk for the trip" }, listed[2]!];
    rerender({ notes: saved });
    await waitFor(() => expect(shownIds(result.current, saved)).toEqual(stored.map((n) => n.id)));
    expect(contentsRead(host)).toEqual([stored[2]!.id, stored[1]!.id]);
  });

  it("reads every content itself when the host cannot answer", async () => {
    host = installTableHost({ notes: rows }, { MatchNotes: async () => Promise.reject(new Error("no such operation")) });
    const { result } = renderHook(() => useNoteSearch(listed, "milk bread"));
    await waitFor(() => expect(result.current.complete).toBe(true));
    expect(shownIds(result.current)).toEqual([stored[0]!.id]);
    expect(contentsRead(host).sort()).toEqual(stored.map((n) => n.id).sort());
  });
});
