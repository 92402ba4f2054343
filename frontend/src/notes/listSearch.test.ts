import { describe, expect, it } from "vitest";
import { ListSearch, parseHostMatch } from "./listSearch";
import { note } from "./notes.fixtures";

const milk = note("milk", { title: "Groceries", content: "<p>milk and bread</p>" });
const trip = note("trip", { title: "Trip", content: "<p>pack bags</p>" });
const milkTitle = note("title", { title: "Milk run", content: "" });
const ids = (search: ListSearch, notes: readonly { id: string; title: string }[]) => notes.filter((n) => search.shows(n)).map((n) => n.id);

describe("the list search over the host's answer", () => {
  it("shows only what the title decides until the host answers, and reads nothing meanwhile", () => {
    const search = new ListSearch(["milk"]);
    expect(search.toRead([milk, trip, milkTitle])).toEqual([]);
    expect(ids(search, [milk, trip, milkTitle])).toEqual(["title"]);
  });

  it("takes the host's hits for the rows it asked about and reads only what the answer leaves open", () => {
    const search = new ListSearch(["bags"]);
    const unsure = note("unsure", { title: "Rare", content: "<p>bags &eacute;</p>" });
    const written = note("written", { title: "Mine", content: "<p>bags typed here</p>" });
    search.takeAnswer([milk, trip, unsure, written], { hits: ["trip", "milk"], unsure: ["unsure"] });
    search.setLocal(new Set(["written"]));
    // A row replaced after the answer (saved since) is read again.
    const tripSaved = { ...trip, updated_at: "2026-12-02T10:00:00.000Z", preview: "unpacked" };
    const notes = [milk, tripSaved, unsure, written];
    expect(search.toRead(notes).map((n) => n.id)).toEqual(["trip", "unsure", "written"]);
    expect(ids(search, notes)).toEqual(["milk"]);

    search.putContent(tripSaved, "<p>unpacked</p>");
    search.putContent(unsure, unsure.content);
    search.putContent(written, written.content);
    expect(search.toRead(notes)).toEqual([]);
    expect(ids(search, notes)).toEqual(["milk", "unsure", "written"]);
  });

  it("reads every note itself when there is no host to ask", () => {
    const search = new ListSearch(["milk", "bread"]);
    search.hostless();
    expect(search.toRead([milk, trip, milkTitle]).map((n) => n.id)).toEqual(["milk", "trip", "title"]);
    for (const n of [milk, trip, milkTitle]) search.putContent(n, n.content);
    expect(ids(search, [milk, trip, milkTitle])).toEqual(["milk"]);
  });

  it("does not read a note again when the list is read again with the same versions", () => {
    const search = new ListSearch(["bread"]);
    search.hostless();
    search.putContent(milk, milk.content);
    expect(search.toRead([{ ...milk }])).toEqual([]);
  });

  it.each([
    ['{"hits":["a"],"unsure":[]}', { hits: ["a"], unsure: [] }],
    ['{"hits":["a"]}', null],
    ['{"hits":[1],"unsure":[]}', null],
    ["null", null],
    ["not json", null],
  ])("reads the host's answer %s", (text, expected) => {
    expect(parseHostMatch(text)).toEqual(expected);
  });
});
