// @vitest-environment node
import { describe, expect, it } from "vitest";
import { missingClassSelectors } from "./noteContentCss.ts";

describe("missingClassSelectors", () => {
  it.each([
    { name: "a plain class", css: ".note-col{min-width:0}", cls: "note-col", found: true },
    { name: "a class escaped for its brackets", css: ".min-w-\\[50px\\]{min-width:50px}", cls: "min-w-[50px]", found: true },
    { name: "a class in a compound selector", css: ".note-content input[type=checkbox].cb-shape-round{border-radius:50%}", cls: "cb-shape-round", found: true },
    { name: "a class followed by a pseudo-class", css: ".flex:hover{display:flex}", cls: "flex", found: true },
    { name: "a class only as a longer name's prefix", css: ".my-40{margin:10rem}.flex-1{flex:1}", cls: "my-4", found: false },
    { name: "a class only as a prefix before a hyphen", css: ".flex-col{flex-direction:column}", cls: "flex", found: false },
    { name: "a class only as a prefix before an escape", css: ".min-w-\\[50px\\]{min-width:50px}", cls: "min-w", found: false },
    { name: "an unescaped bracket class", css: ".min-w-[50px]{}", cls: "min-w-[50px]", found: false },
    { name: "a name outside any selector", css: "div{content:\"my-4\"}", cls: "my-4", found: false },
  ])("$name: found is $found", ({ css, cls, found }) => {
    expect(missingClassSelectors(css, [cls])).toEqual(found ? [] : [cls]);
  });
});
