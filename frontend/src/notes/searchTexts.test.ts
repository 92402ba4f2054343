import { describe, expect, it } from "vitest";
import type { NoteRow } from "../data";
import { markupToText } from "../services/markup";
import { searchWords } from "./listRules";
import { note } from "./notes.fixtures";
import { SearchTexts } from "./searchTexts";

// The list search as it was when the lists held whole notes: every word in
// the visible title or the visible content. The store must pick the same notes.
function filterWholeNotes(notes: readonly NoteRow[], search: string): NoteRow[] {
  const words = searchWords(search);
  if (words.length === 0) return [...notes];
  return notes.filter((n) => {
    const title = markupToText(n.title).toLowerCase();
    const content = markupToText(n.content).toLowerCase();
    return words.every((w) => title.includes(w) || content.includes(w));
  });
}

const notes = [
  note("plain", { title: "Groceries", content: "milk and bread" }),
  note("styled", { title: "<b>Trip</b> plan", content: '<p><span style="color: red">pack bags</span></p>' }),
  note("entity", { title: "Tom &amp; Jerry", content: "<p>cat&nbsp;mouse &lt;b&gt; &eacute;t&eacute; &#x263A;</p>" }),
  note("split", { title: "Milk", content: "<p>fresh bread</p>" }),
  note("blocks", { title: "", content: "<h1>Été</h1><div>one<br>two</div><ul><li>a</li><li>b</li></ul>" }),
  note("link", { title: "Links", content: '<a href="/dashboard?note=abc">see other</a> <img src="/attachments/x.png" alt="pic">' }),
];

const ids = (list: readonly { id: string }[]) => list.map((n) => n.id);

describe("search texts", () => {
  const texts = new SearchTexts();
  for (const n of notes) texts.putContent(n.id, n.content, "v1");

  // Each query must pick exactly the notes the list has always picked.
  it.each([
    "",
    "milk",
    "MILK bread",
    "trip plan",
    "span",
    "color",
    "href",
    "dashboard",
    "attachments",
    "pic",
    "amp",
    "&",
    "& jerry",
    "nbsp",
    "cat mouse",
    "<b>",
    "lt",
    "été",
    "ÉTÉ",
    "eacute",
    "☺",
    "one two",
    "onetwo",
    "a b",
    "h1",
    "see other",
    "links other",
    "bread fresh milk",
  ])("%j matches what the list matched", (search) => {
    const words = searchWords(search);
    expect(ids(notes.filter((n) => texts.matches(n, words)))).toEqual(ids(filterWholeNotes(notes, search)));
    expect(ids(notes.filter((n) => texts.search(words, true).shows(n)))).toEqual(ids(filterWholeNotes(notes, search)));
  });

  it("cannot decide a note whose content is not in until the title decides, and hides it meanwhile", () => {
    const pending = new SearchTexts();
    const milk = notes[3]!;
    expect(pending.matches(milk, ["milk"])).toBe(true);
    expect(pending.matches(milk, ["milk", "bread"])).toBeUndefined();
    expect(pending.search(["milk", "bread"], false).shows(milk)).toBe(false);
    pending.putContent(milk.id, milk.content, "v1");
    expect(pending.matches(milk, ["milk", "bread"])).toBe(true);
    expect(pending.matches(milk, ["milk", "cheese"])).toBe(false);
  });

  it("follows edited titles and content versions and forgets notes that are gone", () => {
    const live = new SearchTexts();
    live.putContent("n", "<p>old</p>", "v1");
    expect(live.matches({ id: "n", title: "T" }, ["old"])).toBe(true);
    expect(live.isCurrent("n", "v1")).toBe(true);
    expect(live.isCurrent("n", "v2")).toBe(false);
    live.putContent("n", "<p>new</p>", "v2");
    expect(live.matches({ id: "n", title: "T" }, ["old"])).toBe(false);
    expect(live.matches({ id: "n", title: "Renamed" }, ["renamed"])).toBe(true);
    live.keepOnly(new Set());
    expect(live.hasContent("n")).toBe(false);
  });
});

describe("tags in the list search", () => {
  const tagged = [
    note("t1", { title: "Rent", content: "<p>bank transfer</p>", tags: '["Money","Home office"]' }),
    note("t2", { title: "Money talk", content: "<p>podcast</p>", tags: '["listen"]' }),
    note("t3", { title: "Forms", content: "<p>about money</p>", tags: '["moneybox"]' }),
    note("t4", { title: "Odd", content: "<p>money</p>", tags: "no list" }),
  ];
  const texts = new SearchTexts();
  for (const n of tagged) texts.putContent(n.id, n.content, "v1");

  it.each([
    // A word matches a tag's name as it matches the title or the text.
    { search: "office", want: ["t1"] },
    { search: "LISTEN", want: ["t2"] },
    { search: "money", want: ["t1", "t2", "t3", "t4"] },
    // #name is exactly that tag, in any case, nothing else.
    { search: "#money", want: ["t1"] },
    { search: "#MONEYBOX", want: ["t3"] },
    { search: "#mon", want: [] },
    { search: '#"home office"', want: ["t1"] },
    { search: '#"home office" bank', want: ["t1"] },
    { search: "#home", want: [] },
    { search: "#money podcast", want: [] },
  ])("$search finds $want", ({ search, want }) => {
    const words = searchWords(search);
    expect(ids(tagged.filter((n) => texts.search(words, true).shows(n)))).toEqual(want);
  });

  it.each([
    { search: '#"two  words" plain', words: ["#two  words", "plain"] },
    { search: '#"open', words: ["#open"] },
    { search: '#"" #', words: ["#"] },
  ])("reads $search as $words", ({ search, words }) => {
    expect(searchWords(search)).toEqual(words);
  });
});
