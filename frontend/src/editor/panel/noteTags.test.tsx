// The note's tags in the editor panel as a user works them with the keyboard:
// completion from the tags in use, Enter and comma adding, Backspace taking
// the last one back, bad names refused with a toast, and all of it saved
// with the note (a stored value that is no list written back as one).
import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "sonner";
import { afterEach, describe, expect, it, vi } from "vitest";
import { CustomThemeProvider, DEFAULT_THEME } from "../../appearance";
import type { NoteRow } from "../../data";
import { note } from "../../notes/notes.fixtures";
import { NoteEditorPanel, type NoteEditorPanelHandle, type NoteEditorPanelProps } from "./NoteEditorPanel";

vi.mock("../rich", async () => ({ Editor: (await import("../../testing/FakeEditor")).FakeEditor }));
vi.mock("../blocks", () => ({ BlockEditor: () => null }));
vi.mock("../toolbar", () => ({ SelectionToolbar: () => null }));

const ID = "3f2b8c1e-9a4d-4e6f-8b1a-2c3d4e5f6a7b";

function renderPanel(stored: NoteRow, inUse: string[] = []) {
  const onSave = vi.fn<NoteEditorPanelProps["onSave"]>();
  const handle: { current: NoteEditorPanelHandle | null } = { current: null };
  render(
    <CustomThemeProvider initialTheme={DEFAULT_THEME}>
      <NoteEditorPanel
        ref={(h) => {
          handle.current = h;
        }}
        note={stored}
        tagsInUse={inUse}
        onClose={vi.fn()}
        onSave={onSave}
        onToggleSplitView={vi.fn()}
        isSplitView
        isActive
        notes={[]}
        onRequestLinkMode={vi.fn()}
        pendingLink={null}
        onLinkInserted={vi.fn()}
      />
    </CustomThemeProvider>,
  );
  const save = () => {
    handle.current?.triggerSave();
    return onSave.mock.calls.at(-1)?.[0];
  };
  return { save, onSave };
}

const chips = () => within(screen.getByTestId("note-tags")).queryAllByTestId("tag-chip").map((c) => c.dataset.tag);
const field = () => screen.getByRole("combobox", { name: "Add tag" });

afterEach(() => vi.restoreAllMocks());

describe("tags in the editor panel", () => {
  it("adds with Enter and comma, completes with the arrow keys in the stored case, removes with Backspace and the chip's button", async () => {
    const user = userEvent.setup();
    const { save } = renderPanel(note(ID, { title: "Plan", tags: '["home"]' }), ["home", "Work", "Workshop", "travel"]);
    expect(chips()).toEqual(["home"]);

    await user.click(field());
    await user.keyboard("urgent{Enter}");
    await user.keyboard("later,");
    expect(chips()).toEqual(["home", "urgent", "later"]);

    // "wo" offers the two tags in use that start with it; Down, Down, Enter takes the second.
    await user.keyboard("wo");
    const list = screen.getByRole("listbox", { name: "Tags in use" });
    expect(within(list).getAllByRole("option").map((o) => o.textContent)).toEqual(["Work", "Workshop"]);
    await user.keyboard("{ArrowDown}{ArrowDown}");
    expect(field().getAttribute("aria-activedescendant")).toBe(within(list).getAllByRole("option")[1]?.id);
    await user.keyboard("{Enter}");
    // Typed in another case, a tag in use is stored as it already is.
    await user.keyboard("TRAVEL{Enter}");
    expect(chips()).toEqual(["home", "urgent", "later", "Workshop", "travel"]);

    // Escape closes the list and keeps the text.
    await user.keyboard("ho");
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(field()).toHaveProperty("value", "ho");
    await user.clear(field());

    await user.keyboard("{Backspace}");
    expect(chips()).toEqual(["home", "urgent", "later", "Workshop"]);
    await user.click(screen.getByRole("button", { name: "Remove tag urgent" }));
    expect(chips()).toEqual(["home", "later", "Workshop"]);

    expect(save()?.tags).toBe('["home","later","Workshop"]');
  });

  it.each([
    { typed: "{Enter}", says: "A tag needs a name" },
    { typed: "   {Enter}", says: "A tag needs a name" },
    { typed: `${"x".repeat(51)}{Enter}`, says: "A tag name can have at most 50 characters" },
    { typed: "a,b", paste: true, says: "A tag name cannot contain a comma" },
    { typed: "HOME{Enter}", says: 'The note already has the tag "home"' },
  ])("refuses $typed with a toast: $says", async ({ typed, paste, says }) => {
    const user = userEvent.setup();
    const refused = vi.spyOn(toast, "error");
    const { save } = renderPanel(note(ID, { title: "Plan", tags: '["home"]' }));
    await user.click(field());
    if (paste) {
      fireEvent.change(field(), { target: { value: typed } });
      await user.keyboard("{Enter}");
    } else await user.keyboard(typed);
    expect(refused).toHaveBeenCalledWith(says);
    expect(chips()).toEqual(["home"]);
    // Nothing changed, so there is nothing to save.
    expect(save()).toBeUndefined();
  });

  it.each(["not json", '{"a":1}', '["ok",7]'])("shows no tags for the stored value %s and writes a list on the next save", async (stored) => {
    const user = userEvent.setup();
    const { save } = renderPanel(note(ID, { title: "Plan", tags: stored }));
    expect(chips()).toEqual([]);
    await user.click(field());
    await user.keyboard("fixed{Enter}");
    expect(save()?.tags).toBe('["fixed"]');
  });

  it("shows of a stored list only the names that keep the rules, and writes those back, which the host takes", async () => {
    const user = userEvent.setup();
    const { save } = renderPanel(note(ID, { title: "Plan", tags: JSON.stringify(["Home", "home", " x ", "a,b", ""]) }));
    expect(chips()).toEqual(["Home", "x"]);
    await user.click(field());
    await user.keyboard("y{Enter}");
    expect(save()?.tags).toBe('["Home","x","y"]');
  });

  it("writes a good list for a bad stored value when only the title changed", () => {
    const { save } = renderPanel(note(ID, { title: "Plan", tags: "garbage" }));
    const title = screen.getByTestId("note-title-input");
    title.innerHTML = "Plan B";
    fireEvent.input(title);
    expect(save()).toMatchObject({ title: "Plan B", tags: "[]" });
  });
});
