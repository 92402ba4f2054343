import { describe, expect, it } from "vitest";
import { resolveLocalEmojiData } from "./emojiData";

describe("resolveLocalEmojiData", () => {
  it("reads the bundled English catalogue into the picker's shape", async () => {
    const data = await resolveLocalEmojiData("en", {});
    expect(data.categories.map((c) => c.label)).not.toContain("Components");
    expect(data.categories[0]).toEqual({ index: 0, label: "Smileys & emotion" });
    const grin = data.emojis.find((e) => e.emoji === "😀");
    expect(grin).toMatchObject({ category: 0, label: "Grinning face" });
    expect(grin?.tags.length).toBeGreaterThan(0);
    expect(data.emojis.find((e) => e.emoji === "🇫🇷")?.countryFlag).toBe(true);
    expect(data.emojis.some((e) => e.emoji === "🇦")).toBe(false);
  });
});
