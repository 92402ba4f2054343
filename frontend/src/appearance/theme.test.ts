import { describe, expect, it } from "vitest";
import { hslTriple, textOn, themeProperties } from "./theme";

describe("hslTriple", () => {
  it.each([
    ["#000000", "0 0% 0%"],
    ["#1c1c1e", "240 3.4% 11.4%"],
    ["#FF9500", "35 100% 50%"],
    ["#ffffff", "0 0% 100%"],
    ["#fff", "0 0% 100%"],
    ["#f00", "0 100% 50%"],
    // red is largest and blue exceeds green: the hue comes out negative and wraps
    ["#ff0080", "330 100% 50%"],
    ["#00ff00", "120 100% 50%"],
    ["#0000ff", "240 100% 50%"],
    ["#808080", "0 0% 50.2%"],
    // lengths other than 4 and 7 read as black
    ["#12345", "0 0% 0%"],
    ["red", "0 0% 0%"],
    ["", "0 0% 0%"],
  ])("%s → %s", (color, triple) => {
    expect(hslTriple(color)).toBe(triple);
  });
});

describe("textOn", () => {
  // Each pick reads at 4.5:1 or better on its accent, where black alone would not on the burgundy.
  it.each([
    ["#FF9500", "#000000"],
    ["#c9305a", "#ffffff"],
    ["#3b82f6", "#000000"],
    ["#a78bdb", "#000000"],
    ["#4ade80", "#000000"],
    ["#ffffff", "#000000"],
    ["#000000", "#ffffff"],
    ["#1c1c1e", "#ffffff"],
  ])("text on %s is %s", (accent, text) => {
    expect(textOn(accent)).toBe(text);
    expect(themeProperties({ accent })["--primary-foreground"]).toBe(hslTriple(text));
  });
});

describe("themeProperties", () => {
  it("maps every key of a full record", () => {
    expect(
      themeProperties({
        background: "#000000",
        sidebar: "#1c1c1e",
        text: "#ffffff",
        accent: "#FF9500",
        fontFamily: "Lora, serif",
        checkboxSize: 1.5,
        checkboxStyle: "round",
      }),
    ).toEqual({
      "--background": "0 0% 0%",
      "--sidebar-background": "240 3.4% 11.4%",
      "--foreground": "0 0% 100%",
      "--primary": "35 100% 50%",
      "--primary-foreground": "0 0% 0%",
      "--font-family": "Lora, serif",
      "--checkbox-scale": "1.5",
      "--checkbox-radius": "9999px",
    });
  });

  it.each([
    [{}, "1", "4px"],
    [{ checkboxSize: 0 }, "1", "4px"],
    [{ checkboxStyle: "square" as const }, "1", "4px"],
  ])("checkbox defaults for %j", (theme, scale, radius) => {
    const properties = themeProperties(theme);
    expect(properties["--checkbox-scale"]).toBe(scale);
    expect(properties["--checkbox-radius"]).toBe(radius);
    expect(properties["--background"]).toBeUndefined();
  });
});
