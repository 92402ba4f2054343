import { describe, expect, it } from "vitest";
import { noteStatistics } from "./noteStatistics";

describe("noteStatistics", () => {
  it.each([
    ["Hi there. How are you?", { words: 5, sentences: 2, characters: 22 }],
    ["", { words: 0, sentences: 0, characters: 0 }],
    ["   <p></p>\n ", { words: 0, sentences: 0, characters: 0 }],
    ["<b>Hi</b>there", { words: 2, sentences: 0, characters: 8 }],
    ["Wait... what?! Yes", { words: 3, sentences: 2, characters: 18 }],
    ['<input type="checkbox">&nbsp;milk', { words: 1, sentences: 0, characters: 4 }],
    ["one\ntwo<br>three", { words: 3, sentences: 0, characters: 13 }],
  ])("%j", (content, expected) => {
    expect(noteStatistics(content)).toEqual(expected);
  });
});
