import { describe, expect, it } from "vitest";
import { scaledItemStyle, unscaledTranslate } from "./scaledDrag";

describe("moves inside the scaled columns area", () => {
  it.each([
    { transform: "translate(100px, -40px)", scale: 0.5, out: "translate(200px, -80px)" },
    { transform: "translate(0px, 150px)", scale: 1.5, out: "translate(0px, 100px)" },
    { transform: "translate(12.5px, 3e-7px)", scale: 0.5, out: "translate(25px, 6e-7px)" },
    { transform: "translate(100px, -40px)", scale: 1, out: "translate(100px, -40px)" },
    // Anything but a plain translate is the library's own and is kept.
    { transform: "translate(10px, 10px) scale(0.9)", scale: 0.5, out: "translate(10px, 10px) scale(0.9)" },
  ])("$transform at $scale is drawn as $out", ({ transform, scale, out }) => expect(unscaledTranslate(transform, scale)).toBe(out));

  it("an item that is not moved keeps its style, and a moved one keeps its transition", () => {
    expect(scaledItemStyle(undefined, 0.5)).toBeUndefined();
    expect(scaledItemStyle({ transition: "none" }, 0.5)).toEqual({ transition: "none" });
    expect(scaledItemStyle({ transform: "translate(0px, 60px)", transition: "none" }, 0.5)).toEqual({ transform: "translate(0px, 120px)", transition: "none" });
  });

});
