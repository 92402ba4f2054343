// @vitest-environment node
import { readFile } from "node:fs/promises";
import { describe, expect, it } from "vitest";
import { fontFacesFrom, renderFontFaces, servedFonts, servedSubsets } from "./fontFaces.ts";
import { loadFonts } from "./fontsPlugin.ts";

const face = (file: string, range: string, style = "normal", weight = "400") => `/* ${file} */
@font-face {
  font-family: 'Lora';
  font-style: ${style};
  font-display: swap;
  font-weight: ${weight};
  src: url(./files/${file}.woff2) format('woff2'), url(./files/${file}.woff) format('woff');
  unicode-range: ${range};
}
`;

const fixture = [
  face("lora-cyrillic-ext-400-italic", "U+0460-052F,U+20B4", "italic"),
  face("lora-greek-400-italic", "U+0370-03FF", "italic"),
  face("lora-latin-ext-400-italic", "U+0100-02BA", "italic"),
  face("lora-latin-400-italic", "U+0000-00FF,U+2122", "italic"),
].join("\n");

describe("fontFacesFrom", () => {
  it("reads each face and keeps only the wanted subsets, telling latin from latin-ext", () => {
    expect(fontFacesFrom(fixture, "lora", ["latin", "latin-ext", "cyrillic-ext"])).toEqual([
      { family: "Lora", style: "italic", weight: "400", subset: "cyrillic-ext", file: "lora-cyrillic-ext-400-italic.woff2", unicodeRange: "U+0460-052F,U+20B4" },
      { family: "Lora", style: "italic", weight: "400", subset: "latin-ext", file: "lora-latin-ext-400-italic.woff2", unicodeRange: "U+0100-02BA" },
      { family: "Lora", style: "italic", weight: "400", subset: "latin", file: "lora-latin-400-italic.woff2", unicodeRange: "U+0000-00FF,U+2122" },
    ]);
  });

  it.each([
    { name: "no woff2 source", css: face("lora-latin-400-normal", "U+0000-00FF").replace(/\.woff2/, ".ttf"), error: /woff2 source/ },
    { name: "no unicode-range", css: face("lora-latin-400-normal", "U+0000-00FF").replace(/unicode-range[^;]*;/, ""), error: /unicode-range/ },
    { name: "a file named for another family", css: face("inter-latin-400-normal", "U+0000-00FF"), error: /inter-latin-400-normal\.woff2/ },
    { name: "a file named for another weight", css: face("lora-latin-700-normal", "U+0000-00FF"), error: /subset/ },
  ])("refuses a face with $name", ({ css, error }) => {
    expect(() => fontFacesFrom(css, "lora", servedSubsets)).toThrow(error);
  });
});

describe("renderFontFaces", () => {
  it("points each face at /fonts/ as woff2 only, swapping in when loaded", () => {
    const css = renderFontFaces(fontFacesFrom(fixture, "lora", ["latin"]));
    expect(css).toBe(`@font-face {
  font-family: "Lora";
  font-style: italic;
  font-weight: 400;
  font-display: swap;
  src: url("/fonts/lora-latin-400-italic.woff2") format("woff2");
  unicode-range: U+0000-00FF,U+2122;
}
`);
  });
});

describe("loadFonts from the installed packages", () => {
  it("serves every family and variant in the wanted subsets, with a file on disk for each", async () => {
    const { css, files } = await loadFonts(process.cwd());
    const faces = [...css.matchAll(/font-family: "([^"]+)";\s+font-style: (\w+);\s+font-weight: (\d+);/g)].map(
      ([, family, style, weight]) => `${family} ${weight}${style === "italic" ? " italic" : ""}`,
    );
    expect(new Set(faces)).toEqual(
      new Set([
        ...["300", "400", "500", "600", "700"].flatMap((w) => [`Inter ${w}`, `Montserrat ${w}`]),
        "Lora 400", "Lora 400 italic", "Lora 600", "Lora 700",
        "Merriweather 300", "Merriweather 400", "Merriweather 700", "Merriweather 900",
        "JetBrains Mono 400", "JetBrains Mono 700",
        "Playfair Display 400", "Playfair Display 700", "Space Mono 400", "Space Mono 700",
      ]),
    );
    // Space Mono is drawn for Latin only, Playfair Display has no extended Cyrillic.
    const missingSubsets: Record<string, number> = { "space-mono": 2, "playfair-display": 1 };
    const faceCount = servedFonts.reduce((n, font) => n + font.variants.length * (servedSubsets.length - (missingSubsets[font.slug] ?? 0)), 0);
    expect(faces).toHaveLength(faceCount);
    expect(css).not.toMatch(/\.woff\)|greek|vietnamese/);

    const named = [...css.matchAll(/url\("\/fonts\/([^"]+)"\)/g)].map(([, file]) => file);
    expect([...files.keys()].sort()).toEqual([...new Set(named)].sort());
    for (const path of files.values()) expect((await readFile(path)).byteLength).toBeGreaterThan(0);
  });
});
