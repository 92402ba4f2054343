import { describe, expect, it } from "vitest";
import { passphraseStrength } from "./passphraseStrength";

describe("passphraseStrength", () => {
  it.each([
    ["", "too-short"],
    ["short one", "too-short"],
    // Ten characters counted as characters, not as UTF-16 units.
    ["🔑🔑🔑🔑🔑🔑🔑🔑🔑", "too-short"],
    ["aaaaaaaaaaaaaaaa", "weak"],
    ["abcdefghij", "weak"],
    ["walnut orchard", "fair"],
    ["Walnut orchard 1987 by the river", "strong"],
  ])("%j is %s", (passphrase, strength) => {
    expect(passphraseStrength(passphrase)).toBe(strength);
  });
});
