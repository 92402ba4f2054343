import { describe, expect, it } from "vitest";
import { catalogues, readLocale, translate, type Catalogue } from "./catalogues";

const sample: Catalogue = { a: { b: "deep", c: { d: "deeper" } }, top: "top text" };

describe("translate", () => {
  it.each([
    ["top", "top text"],
    ["a.b", "deep"],
    ["a.c.d", "deeper"],
    ["a", "a"],
    ["a.c", "a.c"],
    ["a.b.x", "a.b.x"],
    ["missing", "missing"],
    ["a.missing", "a.missing"],
    ["toString", "toString"],
    ["", ""],
  ])("%s → %s", (key, text) => {
    expect(translate(sample, key)).toBe(text);
  });

  it("gives every English key a Russian text", () => {
    const keys = (c: Catalogue, prefix = ""): string[] =>
      Object.entries(c).flatMap(([k, v]) => (typeof v === "string" ? [prefix + k] : keys(v, `${prefix}${k}.`)));
    expect(keys(catalogues.ru)).toEqual(keys(catalogues.en));
  });
});

describe("readLocale", () => {
  it.each([
    ["ru", "ru"],
    ["en", "en"],
    ["RU", "en"],
    ["de", "en"],
    [null, "en"],
  ])("%s reads as %s", (stored, locale) => {
    expect(readLocale({ getItem: () => stored })).toBe(locale);
  });

  it("reads English when storage throws", () => {
    expect(
      readLocale({
        getItem: () => {
          throw new Error("denied");
        },
      }),
    ).toBe("en");
  });
});
