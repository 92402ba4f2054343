import type { EmojiData, EmojiDataResolver } from "frimousse";

const capitalise = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

// The English catalogue ships inside the build as a chunk loaded on first use:
// the window has no network to count on, and the picker must not reach a CDN.
let loaded: Promise<EmojiData> | undefined;

export const resolveLocalEmojiData: EmojiDataResolver = () =>
  (loaded ??= loadEmojiData().catch((thrown: unknown) => {
    // A failed load may be retried by the next picker.
    loaded = undefined;
    throw thrown;
  }));

async function loadEmojiData(): Promise<EmojiData> {
  const [{ default: emojis }, { default: messages }] = await Promise.all([
    import("emojibase-data/en/data.json"),
    import("emojibase-data/en/messages.json"),
  ]);
  const flags = messages.subgroups.find((s) => s.key === "country-flag" || s.key === "subdivision-flag")?.order;
  const skinTones = Object.fromEntries(messages.skinTones.map((tone) => [tone.key, capitalise(tone.message)]));
  return {
    locale: "en",
    categories: messages.groups.filter((g) => g.key !== "component").map((g) => ({ index: g.order, label: capitalise(g.message) })),
    skinTones: skinTones as EmojiData["skinTones"],
    emojis: emojis.flatMap((e) =>
      e.group === undefined
        ? []
        : [
            {
              emoji: e.emoji,
              category: e.group,
              version: e.version,
              label: capitalise(e.label),
              tags: e.tags ?? [],
              ...(flags !== undefined && e.subgroup === flags ? { countryFlag: true as const } : {}),
            },
          ],
    ),
  };
}
