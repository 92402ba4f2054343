import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installTableHost, type TableHost } from "../testing/tableHost";
import { note } from "./notes.fixtures";
import { DOWNLOAD_ALL } from "./slashCommands";
import { useSearchField, type SearchField } from "./useSearchField";

const stored = [note("0000000a-0000-4000-8000-00000000000a", { title: "Alpha", content: "<p>first body</p>" }), note("0000000b-0000-4000-8000-00000000000b", { title: "Beta", content: "<p>milk</p>" })];

let host: TableHost;
beforeEach(() => {
  host = installTableHost({ notes: stored.map(({ preview: _preview, ...row }) => row) });
});
afterEach(() => host.uninstall());

/** The hook over the stored notes; `finish` ends the command run that is under way. */
function searchField(covered = false) {
  let finish = () => {};
  const run = () => new Promise<void>((resolve) => (finish = resolve));
  const hook = renderHook((props: { covered: boolean }) => useSearchField(stored, { covered: props.covered, run }), { initialProps: { covered } });
  return { hook, field: () => hook.result.current, finish: () => act(() => finish()) };
}

const shownTitles = (s: SearchField) => stored.filter((n) => s.search.shows(n)).map((n) => n.title);

async function committedMilk(field: () => SearchField) {
  act(() => field().field.onCommit("milk"));
  await waitFor(() => expect(field().search.complete).toBe(true));
  expect(shownTitles(field())).toEqual(["Beta"]);
}

describe("the dashboard's search field", () => {
  it.each<[string, (f: SearchField) => void, string]>([
    ["its last letter deleted", (f) => f.field.onText(""), ""],
    ["spaces typed over it", (f) => f.field.onText("  "), "  "],
    ["the clear button", (f) => f.field.onCommit(""), ""],
    ["Escape", (f) => f.clear(), ""],
  ])("shows every note again once emptied with %s", async (_, empty, left) => {
    const { field } = searchField();
    await committedMilk(field);
    act(() => field().field.onText("milk and"));
    act(() => empty(field()));
    expect(field().field.text).toBe(left);
    expect(field().search.words).toEqual([]);
    expect(shownTitles(field())).toEqual(["Alpha", "Beta"]);
    expect(field().active).toBe(left !== "");
  });

  it("holds a slash command while it runs, then empties the search, committed text and all", async () => {
    const { field, finish } = searchField();
    await committedMilk(field);
    act(() => field().field.onText(DOWNLOAD_ALL));
    act(() => field().field.onRunCommand(DOWNLOAD_ALL));
    expect(field().field.text).toBe(DOWNLOAD_ALL);
    expect(field().slashListOpen).toBe(false);
    await finish();
    expect(field().field.text).toBe("");
    expect(shownTitles(field())).toEqual(["Alpha", "Beta"]);
    expect(field().active).toBe(false);
  });

  it("keeps what was typed while a command ran", async () => {
    const { field, finish } = searchField();
    act(() => field().field.onRunCommand(DOWNLOAD_ALL));
    act(() => field().field.onText("bread"));
    await finish();
    expect(field().field.text).toBe("bread");
  });

  it("closes the command list when a view covers the dashboard, and leaves it closed on the way back", () => {
    const { hook, field } = searchField();
    act(() => field().openSlashSearch());
    expect([field().field.text, field().slashListOpen]).toEqual(["/", true]);
    hook.rerender({ covered: true });
    expect(field().slashListOpen).toBe(false);
    hook.rerender({ covered: false });
    expect([field().field.text, field().slashListOpen]).toEqual(["/", false]);
  });
});
