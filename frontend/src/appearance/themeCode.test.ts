import { describe, expect, it } from "vitest";
import { DEFAULT_THEME, parseThemeRecord } from "./theme";
import { decodeThemeCode, encodeThemeCode } from "./themeCode";

const code = (record: unknown) => btoa(JSON.stringify(record));
const colors = { bg: "#000000", sb: "#1c1c1e", tx: "#ffffff", ac: "#FF9500" };

describe("theme codes", () => {
  it("carries the default theme through a round trip with all seven keys", () => {
    const text = encodeThemeCode(DEFAULT_THEME);
    expect(text).not.toBeNull();
    expect(Object.keys(JSON.parse(atob(text ?? "")))).toEqual(["bg", "sb", "tx", "ac", "ff", "cs", "cst"]);
    expect(decodeThemeCode(text ?? "")).toEqual(DEFAULT_THEME);
  });

  it("defaults a missing checkbox size and style, and leaves a missing font absent", () => {
    expect(decodeThemeCode(code(colors))).toEqual({
      background: "#000000",
      sidebar: "#1c1c1e",
      text: "#ffffff",
      accent: "#FF9500",
      checkboxSize: 1,
      checkboxStyle: "square",
    });
  });

  it.each([
    ["an accent of orange", code({ ...colors, ac: "orange" })],
    ["a three-digit colour", code({ ...colors, bg: "#fff" })],
    ["a missing colour", code({ bg: "#000000", sb: "#111111", tx: "#ffffff" })],
    ["a colour that closes the declaration", code({ ...colors, tx: "#ffffff; x: y" })],
    ["a font not in the list", code({ ...colors, ff: "x; background: url(//evil)" })],
    ["an unknown checkbox style", code({ ...colors, cst: "star" })],
    ["a checkbox size that is text", code({ ...colors, cs: "2" })],
    ["text that is not Base64", "not a code!"],
    ["Base64 that is not JSON", btoa("{bg:")],
    ["a JSON array", code([1, 2])],
    ["non-Latin-1 input", "😀" + code(colors)],
    ["an empty paste", ""],
  ])("refuses %s", (_case, text) => {
    expect(decodeThemeCode(text)).toBeNull();
  });

  it("returns no code, rather than throwing, for a theme with characters outside 0–255", () => {
    expect(encodeThemeCode({ ...DEFAULT_THEME, fontFamily: "Noto 😀" })).toBeNull();
  });
});

describe("stored theme records", () => {
  it.each([
    ["bad colours and an unknown font are dropped", { accent: "orange", background: "#101010", fontFamily: "Comic; x" }, { background: "#101010" }],
    ["a font of the list stays", { fontFamily: "Lora, serif" }, { fontFamily: "Lora, serif" }],
    ["checkbox keys out of range are dropped", { checkboxSize: 9, checkboxStyle: "star" }, {}],
    ["not a record at all", "theme", null],
  ])("%s", (_case, stored, read) => {
    expect(parseThemeRecord(stored)).toEqual(read);
  });
});
