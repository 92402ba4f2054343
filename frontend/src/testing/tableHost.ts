// The query bridge over tables held in memory, for component tests that drive
// whole screens: filters, order and limit as the bridge reads them, ids and
// creation times filled in for inserted rows, only the columns a select names.
import type { QueryOptions } from "../data";
import { notePreview } from "../notes";
import { markupToText } from "../services/markup";
import { parseTags, tagKey } from "../tags";
import { installFakeHost, type FakeHandler, type FakeHost } from "./fakeHost";

export type TableRow = Record<string, unknown>;

export interface TableHost extends FakeHost {
  tables: Record<string, TableRow[]>;
  /** The calls of one operation on one table, arguments parsed. */
  sent(op: string, table: string): unknown[][];
  /** Holds the answers of the matching calls until `release` is called. */
  hold(match: (op: string, table: string, args: unknown[]) => boolean): { release(): void };
}

// The bridge stores flags as 0 and 1 and binds true and false the same way.
const flag = (value: unknown) => (value === true ? 1 : value === false ? 0 : value);

function matches(row: TableRow, options: QueryOptions): boolean {
  return options.filters.every(({ column, op, value }) => {
    const cell = flag(row[column]);
    switch (op) {
      case "eq":
        return cell === flag(value);
      case "neq":
        return cell !== flag(value);
      case "in":
        return (value as unknown[]).map(flag).includes(cell);
      case "is":
        return cell === value;
    }
  });
}

function ordered(rows: TableRow[], options: QueryOptions): TableRow[] {
  const sorted = [...rows].sort((a, b) => {
    for (const { column, ascending } of options.order) {
      const [x, y] = [a[column], b[column]] as [string | number, string | number];
      if (x !== y) return (x < y ? -1 : 1) * (ascending ? 1 : -1);
    }
    return 0;
  });
  return options.limit > 0 ? sorted.slice(0, options.limit) : sorted;
}

/** The columns a select names, the notes' derived `preview` worked out as the host does. */
function picked(rows: TableRow[], options: QueryOptions): TableRow[] {
  const { columns } = options;
  if (!columns) return rows;
  const cell = (row: TableRow, column: string) => (column === "preview" ? notePreview(String(row.content ?? "")) : row[column]);
  return rows.map((row) => Object.fromEntries(columns.map((column) => [column, cell(row, column)])));
}

let made = 0;
const uuid = () => `00000000-0000-4000-8000-${String(++made).padStart(12, "0")}`;

/** `extra` answers further operations; `fail` names operations that answer with an error. */
export function installTableHost(rows: Record<string, readonly object[]>, extra: Record<string, FakeHandler> = {}, fail: string[] = []): TableHost {
  // Typed rows go in; the tables hold plain records the bridge can filter.
  const tables = Object.fromEntries(Object.entries(rows).map(([name, list]) => [name, [...list] as TableRow[]]));
  const held: { match: Parameters<TableHost["hold"]>[0]; gate: Promise<void> }[] = [];
  const table = (name: unknown) => (tables[String(name)] ??= []);
  const answer =
    (op: string, run: (rows: TableRow[], ...args: unknown[]) => TableRow[]): FakeHandler =>
    async (name, ...args) => {
      for (const h of held.filter((h) => h.match(op, String(name), args))) await h.gate;
      if (fail.includes(op)) throw new Error("database is locked");
      return JSON.stringify(run(table(name), ...args));
    };
  const parse = <T>(text: unknown) => JSON.parse(String(text)) as T;
  const insert = (rows: TableRow[], rowsJson: unknown) => {
    const added = [parse<TableRow | TableRow[]>(rowsJson)].flat().map((r) => ({ id: uuid(), created_at: new Date(Date.now() + made).toISOString(), ...r }));
    rows.push(...added);
    return added;
  };
  const fake = installFakeHost({
    DBSelect: answer("DBSelect", (rows, text) => {
      const options = parse<QueryOptions>(text);
      return picked(ordered(rows.filter((r) => matches(r, options)), options), options);
    }),
    DBInsert: answer("DBInsert", insert),
    DBUpsert: answer("DBUpsert", insert),
    DBUpdate: answer("DBUpdate", (rows, values, options) => {
      const hit = rows.filter((r) => matches(r, parse(options)));
      for (const r of hit) Object.assign(r, parse(values));
      return hit;
    }),
    DBDelete: answer("DBDelete", (rows, options) => {
      const gone = rows.filter((r) => matches(r, parse(options)));
      rows.splice(0, rows.length, ...rows.filter((r) => !gone.includes(r)));
      return gone;
    }),
    // The notes list's search as the host answers it: every word in the visible
    // title, a tag's name or the visible content; "#name" only that tag.
    MatchNotes: async (wordsJson) => {
      const words = parse<string[]>(wordsJson);
      const visible = (markup: unknown) => markupToText(String(markup ?? "")).toLowerCase();
      const tagKeys = (stored: unknown) => parseTags(typeof stored === "string" ? stored : null).map(tagKey);
      const holds = (n: TableRow, word: string) => {
        const tags = tagKeys(n.tags);
        if (word.length > 1 && word.startsWith("#")) return tags.includes(word.slice(1));
        return visible(n.title).includes(word) || tags.some((t) => t.includes(word)) || visible(n.content).includes(word);
      };
      const hits = table("notes")
        .filter((n) => !flag(n.is_deleted) && words.every((w) => holds(n, w)))
        .map((n) => n.id);
      return JSON.stringify({ hits, unsure: [] });
    },
    ...extra,
  });
  return {
    ...fake,
    tables,
    sent: (op, name) =>
      fake.calls
        .filter((c) => c.op === op && c.args[0] === name)
        .map((c) => c.args.slice(1).map((a) => (typeof a === "string" && /^[[{]/.test(a) ? JSON.parse(a) : a))),
    hold(match) {
      let release = () => {};
      const gate = new Promise<void>((resolve) => (release = resolve));
      held.push({ match, gate });
      return { release };
    },
  };
}
