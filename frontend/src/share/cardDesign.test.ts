import { describe, expect, it } from "vitest";
import { activeTheme, applyTheme, cardDateText, cardSize, defaultDesign, fontSizeOf, paddingOf, radiusOf, themes, type CardDesign } from "./cardDesign";

const theme = (name: string) => themes.find((t) => t.name === name)!;
const withSize = (fontSize: number): CardDesign => ({ ...defaultDesign, typography: { ...defaultDesign.typography, fontSize, align: "center" } });

describe("card themes", () => {
  it("Neon after size 40 keeps 40 and the alignment, and sets Space Mono and #38f9d7 on black", () => {
    const next = applyTheme(withSize(40), theme("Neon"));
    expect(next.typography).toEqual({ ...withSize(40).typography, fontFamily: "Space Mono", color: "#38f9d7" });
    expect(next.background).toEqual({ type: "solid", color: "#000000" });
    expect(next.cardStyle).toBe(defaultDesign.cardStyle);
  });

  it.each(themes.map((t) => [t.name, t] as const))("%s is recognised as the active theme once applied", (_name, t) => {
    expect(activeTheme(applyTheme(withSize(30), t))).toBe(t);
  });

  it("the start design is no theme's, since its font is Inter on dark grey", () => {
    expect(activeTheme(defaultDesign)).toBeUndefined();
  });
});

describe("card values", () => {
  it.each([
    [fontSizeOf, 13, 14],
    [fontSizeOf, 40.4, 40],
    [fontSizeOf, 99, 64],
    [paddingOf, 33, 32],
    [paddingOf, 200, 128],
    [radiusOf, -4, 0],
    [radiusOf, 62, 64],
  ])("%o keeps %d as %d", (rule, value, kept) => {
    expect(rule(value)).toBe(kept);
  });

  it.each([
    ["9:16", 252, 448],
    ["16:9", 560, 315],
    ["4:5", 360, 450],
    ["3:2", 420, 420],
  ])("a %s card is %d by %d", (ratio, width, height) => {
    expect(cardSize(ratio)).toEqual({ width, height });
  });

  it.each([
    [new Date(2026, 11, 14, 23, 59), "Dec 14, 2026"],
    [new Date(2027, 0, 1, 0, 0), "Jan 1, 2027"],
  ])("dates %s as %s", (date, text) => {
    expect(cardDateText(date)).toBe(text);
  });
});
