import { describe, expect, it } from "vitest";
import { hashPassword, isHashedForm, matchesStored } from "./hashedForm";
import { hashVectors, VECTOR_SALT } from "./hashVectors";
import { hexToBytes } from "@noble/hashes/utils.js";

describe("the protection password's hashed form", () => {
  it.each(hashVectors)("matches the independently made digest for $password", ({ password, stored }) => {
    expect(hashPassword(password, hexToBytes(VECTOR_SALT))).toBe(stored);
    expect(matchesStored(password, stored)).toBe(true);
  });

  it("is 97 characters: a fresh 32-digit salt, '$', a 64-digit digest", () => {
    const a = hashPassword("secret");
    const b = hashPassword("secret");
    expect(a).toHaveLength(97);
    expect(a).toMatch(/^[0-9a-f]{32}\$[0-9a-f]{64}$/);
    expect(a.slice(0, 32)).not.toBe(b.slice(0, 32));
    expect(matchesStored("secret", b)).toBe(true);
  });

  it.each([
    ["a wrong answer to a hashed value", "correct hors", hashVectors[0]!.stored, false],
    ["the plain value an earlier version stored", "hunter2", "hunter2", true],
    ["a wrong answer to a plain value", "hunter", "hunter2", false],
    // Upper-case hex is not the form, so the text is compared as it is.
    ["a plain value that only looks hashed", hashVectors[0]!.stored.toUpperCase(), hashVectors[0]!.stored.toUpperCase(), true],
  ])("%s", (_case, answer, stored, expected) => {
    expect(matchesStored(answer, stored)).toBe(expected);
  });

  it.each([
    [hashVectors[0]!.stored, true],
    ["hunter2", false],
    ["", false],
    [`${VECTOR_SALT}$abc`, false],
  ])("recognises %j as hashed: %s", (stored, expected) => {
    expect(isHashedForm(stored)).toBe(expected);
  });
});
