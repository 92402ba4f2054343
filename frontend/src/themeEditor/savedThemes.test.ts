import { afterEach, describe, expect, it } from "vitest";
import { addSavedTheme, readSavedThemes, removeSavedTheme, SAVED_THEMES_KEY, writeSavedThemes } from "./savedThemes";

afterEach(() => localStorage.clear());

const ocean = { id: "1700000000000", name: "Ocean", settings: { background: "#0a1628", accent: "#3b82f6" } };

describe("saved themes", () => {
  it.each([
    ["nothing stored", null, []],
    ["unreadable text", "[{", []],
    ["a record instead of a list", '{"id":"1"}', []],
    ["a good list", JSON.stringify([ocean]), [ocean]],
    ["entries without a name or settings dropped", JSON.stringify([ocean, { id: "2", name: " ", settings: {} }, { id: "3", name: "x" }, 5]), [ocean]],
    ["bad colours inside an entry dropped", JSON.stringify([{ ...ocean, settings: { background: "blue", accent: "#3b82f6" } }]), [{ ...ocean, settings: { accent: "#3b82f6" } }]],
  ])("reads %s", (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem(SAVED_THEMES_KEY, stored);
    expect(readSavedThemes()).toEqual(expected);
  });

  it("appends a copy under the trimmed name, refuses a blank one, and deletes by id", () => {
    const theme = { accent: "#ff0000" };
    expect(addSavedTheme([], "   ", theme)).toBeNull();
    const list = addSavedTheme([ocean], "  Red  ", theme, 1800000000000) ?? [];
    theme.accent = "#000000";
    expect(list).toEqual([ocean, { id: "1800000000000", name: "Red", settings: { accent: "#ff0000" } }]);
    writeSavedThemes(removeSavedTheme(list, ocean.id));
    expect(readSavedThemes().map((t) => t.name)).toEqual(["Red"]);
  });
});
