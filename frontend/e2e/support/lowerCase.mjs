// The host's table of lower case (host/search/lower_case_table.inc), and a
// check, run in a page, that the page's own lower case agrees with it: the
// host's list search lowers text with the table where the page would.
import { readFileSync } from "node:fs";

const source = readFileSync(new URL("../../../host/search/lower_case_table.inc", import.meta.url), "utf8");

/** The pairs of one array of the table, as [first, second] numbers. */
function pairsOf(name) {
  const body = new RegExp(`${name}\\[\\] = \\{([^;]*)\\};`).exec(source)?.[1];
  if (!body) throw new Error(`lower_case_table.inc no longer defines ${name}`);
  return [...body.matchAll(/\{(0x[0-9A-F]+), (0x[0-9A-F]+)\}/g)].map((m) => [Number(m[1]), Number(m[2])]);
}

export const lowerCaseTable = { lowered: pairsOf("kLowerCase"), casedElsewhere: pairsOf("kCasedElsewhere") };

/**
 * Runs in the page with the table: the characters whose lower case there is
 * not the one the host gives them (at most 20, as hex), empty when they agree.
 */
export function lowerCaseDisagreements({ lowered, casedElsewhere }) {
  const table = new Map(lowered);
  const elsewhere = new Uint8Array(0x110000);
  for (const [first, last] of casedElsewhere) elsewhere.fill(1, first, last + 1);
  const bad = [];
  const expect = (c, lower) => {
    if (String.fromCodePoint(c).toLowerCase() !== lower && bad.length < 20) bad.push(c.toString(16));
  };
  expect(0x130, "i\u0307");
  expect(0x212a, "k");
  for (let c = 0x80; c <= 0x10ffff; c++) {
    if ((c >= 0xd800 && c <= 0xdfff) || c === 0x130 || c === 0x212a || c === 0x3a3 || elsewhere[c]) continue;
    expect(c, String.fromCodePoint(table.get(c) ?? c));
  }
  return bad;
}
