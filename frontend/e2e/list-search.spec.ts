// The list search as the host answers it picks the notes the list has always
// picked: every word in the visible text of the title or of the content. The
// notes and queries are the list search's own table (src/notes/searchTexts.test.ts),
// and a note of capitals beyond ASCII;
// the hits it must give are worked out here the way the page worked them out
// when it held every note whole, with a DOM of its own (jsdom) for the
// references the page hands to the document's parser.
import { createRequire } from "node:module";
import { beforeAll, describe, expect, it } from "vitest";
import { NotesDashboard } from "./pages/NotesDashboard";
import { lowerCaseDisagreements, lowerCaseTable } from "./support/lowerCase.mjs";
import { LOCAL_USER_ID } from "./support/rows.mjs";
import { useCorvella } from "./support/session";

// The page's reading of markup is made with the document it finds on loading.
const { JSDOM } = createRequire(import.meta.url)("jsdom") as { JSDOM: new (html: string) => { window: Window } };
globalThis.document ??= new JSDOM("").window.document;
const { markupToText } = await import("../src/services/markup");
const { searchWords } = await import("../src/notes/listRules");

const corvella = useCorvella();

const fixtures: [string, string, string][] = [
  ["plain", "Groceries", "milk and bread"],
  ["styled", "<b>Trip</b> plan", '<p><span style="color: red">pack bags</span></p>'],
  ["entity", "Tom &amp; Jerry", "<p>cat&nbsp;mouse &lt;b&gt; &eacute;t&eacute; &#x263A;</p>"],
  ["split", "Milk", "<p>fresh bread</p>"],
  ["blocks", "", "<h1>Été</h1><div>one<br>two</div><ul><li>a</li><li>b</li></ul>"],
  ["link", "Links", '<a href="/dashboard?note=abc">see other</a> <img src="/attachments/x.png" alt="pic">'],
  // Capitals beyond ASCII, which the host lowers itself or leaves to the page.
  ["scripts", "МОСКВА", "<p>ΑΘΗΝΑ ΣΟΦΙΑ ΝΙΚΟΣ STRAẞE İstanbul Ⰰ</p>"],
];
const idOf = (name: string) => `00000000-0000-4000-8000-${Buffer.from(name).toString("hex").padStart(12, "0").slice(-12)}`;
const nameOf = new Map(fixtures.map(([name]) => [idOf(name), name]));

const queries = [
  "milk", "MILK bread", "trip plan", "span", "color", "href", "dashboard", "attachments", "pic", "amp", "&",
  "& jerry", "nbsp", "cat mouse", "<b>", "lt", "été", "ÉTÉ", "eacute", "☺", "one two", "onetwo", "a b", "h1",
  "see other", "links other", "bread fresh milk",
  "москва", "αθηνα", "σοφια", "οφια", "νικος", "νικοσ", "straße", "i̇stanbul", "istanbul", "ⰰ",
];

// The list search as it was when the lists held whole notes.
function wholeNoteHits(search: string): string[] {
  const words = searchWords(search);
  const visible = (markup: string) => markupToText(markup).toLowerCase();
  return fixtures.filter(([, title, content]) => words.every((w) => visible(title).includes(w) || visible(content).includes(w))).map(([name]) => name);
}

describe("the notes list's search through the host", () => {
  let notes: NotesDashboard;

  beforeAll(async () => {
    const { app } = corvella;
    await app.waitForApp();
    notes = new NotesDashboard(app.page);
    await app.rows.insert(
      "notes",
      fixtures.map(([name, title, content], i) => ({ id: idOf(name), title, content, user_id: LOCAL_USER_ID, position: i })),
    );
    await app.page.evaluate(() => window.dispatchEvent(new CustomEvent("corvella:notes-refresh")));
    await notes.rowTitled("Links").waitFor();
  });

  const shown = async () => {
    const ids = await notes.rows.evaluateAll((rows) => rows.map((row) => (row as HTMLElement).dataset.noteId ?? ""));
    return ids.map((id) => nameOf.get(id) ?? id).sort();
  };

  it("lowers text beyond ASCII where the host does exactly as this page does", async () => {
    expect(await corvella.app.page.evaluate(lowerCaseDisagreements, lowerCaseTable)).toEqual([]);
  });

  it.each(queries)("%j finds what the list found", async (query) => {
    const expected = wholeNoteHits(query).sort();
    const page = corvella.app.page;
    const answered = page.waitForResponse((response) => response.request().postData()?.includes('"MatchNotes"') ?? false);
    await notes.searchFor(query);
    await answered;
    if (expected.length === 0) await notes.list("unpinned-notes").getByText("No notes match your search").waitFor();
    await expect.poll(shown).toEqual(expected);
  });
});
