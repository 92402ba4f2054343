import { describe, expect, it } from "vitest";
import { recognitionConstructor, transcriptToType, type SpeechResultEvent } from "./speech";
import { defaultVoiceLang, voiceLanguages } from "./voiceLanguages";

describe("defaultVoiceLang", () => {
  it.each<[string | null, string | undefined, string]>([
    ["de-DE", "fr-FR", "de-DE"],
    ["xx-YY", "fr-FR", "fr-FR"],
    [null, "pt-PT", "pt-PT"],
    [null, "pt", "pt-BR"],
    [null, "es-AR", "es-ES"],
    [null, "en-gb", "en-GB"],
    [null, "nb", "nb-NO"],
    [null, "eo", "en-US"],
    [null, undefined, "en-US"],
  ])("stored %s, web view %s → %s", (stored, lang, chosen) => {
    expect(defaultVoiceLang(stored, lang)).toBe(chosen);
  });

  it("offers the 32 languages, first and last as listed", () => {
    expect(voiceLanguages).toHaveLength(32);
    expect(voiceLanguages[0]).toEqual(["en-US", "English (US)"]);
    expect(voiceLanguages[31]).toEqual(["nb-NO", "Norsk"]);
  });
});

const results = (...texts: string[]) => {
  const list: Record<number, { isFinal: boolean; 0: { transcript: string } }> & { length: number } = { length: texts.length };
  texts.forEach((transcript, i) => (list[i] = { isFinal: true, 0: { transcript } }));
  return list;
};

describe("transcriptToType", () => {
  it.each<[string, SpeechResultEvent, string | null]>([
    ["two words and one space", { resultIndex: 0, results: results(" buy milk ") }, "buy milk "],
    ["only the new results", { resultIndex: 1, results: results("old", " new words") }, "new words "],
    ["nothing for silence", { resultIndex: 0, results: results("  ") }, null],
  ])("%s", (_name, event, typed) => {
    expect(transcriptToType(event)).toBe(typed);
  });
});

describe("recognitionConstructor", () => {
  class Fake {}
  it.each<[string, object, unknown]>([
    ["the standard name", { SpeechRecognition: Fake }, Fake],
    ["the prefixed name", { webkitSpeechRecognition: Fake }, Fake],
    ["none (as in WebKitGTK)", {}, null],
  ])("%s", (_name, win, found) => {
    expect(recognitionConstructor(win)).toBe(found);
  });
});
