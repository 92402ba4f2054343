import { describe, expect, it } from "vitest";
import { encryptionService, makeEncryptionValue } from "./index";

describe("encryption context", () => {
  it("passes texts through unchanged", async () => {
    const local = makeEncryptionValue(encryptionService);
    await expect(local.encryptData("Groceries: milk")).resolves.toBe("Groceries: milk");
    await expect(local.decryptData("<p>Body</p>")).resolves.toBe("<p>Body</p>");
  });

  it.each([null, undefined])("falls back to the text when the service yields %s", async (nothing) => {
    const service = { encrypt: async () => nothing as unknown as string, decrypt: async () => nothing as unknown as string };
    const value = makeEncryptionValue(service);
    await expect(value.encryptData("a")).resolves.toBe("a");
    await expect(value.decryptData("b")).resolves.toBe("b");
  });
});
