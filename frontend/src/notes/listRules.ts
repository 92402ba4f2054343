// What a note list shows: which notes the committed search keeps, their order,
// and the texts of each row. Searches and titles work on what the reader sees,
// never on the markup, so "span" or "color" do not match every formatted note.
import { decodeEntities, plainTitle, sanitizeMarkup } from "../services/markup";
import { parseTags } from "../tags";
import type { ListedNote, SortMode } from "./noteRecords";
import type { NoteSearch } from "./searchTexts";

export type ListNote = Pick<ListedNote, "id" | "title" | "pinned" | "position" | "created_at" | "updated_at"> & { tags?: string };

const collapse = (text: string) => text.replace(/\s+/g, " ").trim();

/**
 * The committed search as lower-case words; none for an empty search.
 * `#"two words"` stays one word, "#two words": a tag whose name has blanks.
 */
export const searchWords = (search: string): string[] =>
  [...search.toLowerCase().matchAll(/#"([^"]*)"?|\S+/g)].flatMap((m) => {
    if (m[1] === undefined) return [m[0]];
    const name = m[1].trim();
    return name === "" ? [] : [`#${name}`];
  });

/** A title as text: markup removed, line breaks and paragraphs as spaces. */
export const titleText = plainTitle;

/** `work` done once per text: rows mount again and again while a long list scrolls. */
function remembered<R>(work: (text: string) => R): (text: string) => R {
  const done = new Map<string, R>();
  return (text) => {
    let result = done.get(text);
    if (result === undefined) {
      if (done.size >= 20_000) done.clear();
      result = work(text);
      done.set(text, result);
    }
    return result;
  };
}

/** A title as the list draws it: its inline markup kept (bold stays bold), safe, on one line. */
export const titleMarkup = remembered((title: string): string =>
  sanitizeMarkup(title.replace(/<br\b[^>]*>|<\/(p|div)>/gi, " ").replace(/<(p|div)\b[^>]*>/gi, "")).trim(),
);

/** The title a row shows; a blank one reads "Untitled" (drawn muted). */
export const displayTitle = remembered((title: string): { text: string; untitled: boolean } => {
  const text = titleText(title);
  return text === "" ? { text: "Untitled", untitled: true } : { text, untitled: false };
});

/** The host's preview of the content as the row shows it: references decoded, on one line. */
export const previewLine = remembered((preview: string): string => collapse(decodeEntities(preview)));

/** A row's tags, read once per stored text; a bad value reads as none. */
export const rowTags = remembered((stored: string): readonly string[] => parseTags(stored));

/** Milliseconds of a timestamp; unreadable ones count as the oldest. */
const timeOf = (stamp: string | null): number => {
  const t = stamp ? Date.parse(stamp) : NaN;
  return Number.isNaN(t) ? -Infinity : t;
};
const order = (a: number, b: number) => (a < b ? -1 : a > b ? 1 : 0);

// Made on the first sort by name: the first collator loads the language's rules, a long task at start-up.
let defaultCollator: Intl.Collator | null = null;
const nameCollator = (given?: Intl.Collator) => given ?? (defaultCollator ??= new Intl.Collator());

/** Pinned first, then by the mode; ties keep the order they came in. */
export function sortNotes<T extends ListNote>(notes: readonly T[], mode: SortMode, collator?: Intl.Collator): T[] {
  // Keys are worked out once per note: "name" would otherwise strip markup on every comparison.
  const keyed = notes.map((note) => ({ note, time: timeOf(note.created_at), name: mode === "name" ? titleText(note.title) : "" }));
  const compare: Record<SortMode, (a: (typeof keyed)[number], b: (typeof keyed)[number]) => number> = {
    custom: (a, b) => order(a.note.position, b.note.position) || order(b.time, a.time),
    date: (a, b) => order(b.time, a.time),
    name: (a, b) => nameCollator(collator).compare(a.name, b.name),
  };
  keyed.sort((a, b) => order(Number(b.note.pinned), Number(a.note.pinned)) || compare[mode](a, b));
  return keyed.map((k) => k.note);
}

/** The notes a list shows, in the order it shows them (drag indexes count in this list). */
export const listNotes = <T extends ListNote>(notes: readonly T[], search: NoteSearch, mode: SortMode, collator?: Intl.Collator): T[] =>
  sortNotes(search.words.length === 0 && search.tag === undefined ? notes : notes.filter((n) => search.shows(n)), mode, collator);

const two = (n: number) => String(n).padStart(2, "0");

/** "MM/dd/yy" of the last change (else the creation), local time; "--/--/--" when unreadable. */
export function rowDate(note: Pick<ListNote, "created_at" | "updated_at">): string {
  const time = timeOf(note.updated_at || note.created_at);
  if (!Number.isFinite(time)) return "--/--/--";
  const d = new Date(time);
  return `${two(d.getMonth() + 1)}/${two(d.getDate())}/${two(d.getFullYear() % 100)}`;
}

export interface Segment {
  text: string;
  match: boolean;
}

const escapeRegExp = (word: string) => word.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** The text cut into runs, marking every occurrence of every word (case-insensitive, overlaps merged). */
export function highlightSegments(text: string, words: readonly string[]): Segment[] {
  if (text === "") return [];
  const marked = new Array<boolean>(text.length).fill(false);
  for (const word of words) {
    if (word === "") continue;
    for (const m of text.matchAll(new RegExp(escapeRegExp(word), "gi"))) marked.fill(true, m.index, m.index + m[0].length);
  }
  const segments: Segment[] = [];
  for (let i = 0; i < text.length; i++) {
    const last = segments.at(-1);
    if (last && last.match === marked[i]) last.text += text[i];
    else segments.push({ text: text[i] ?? "", match: marked[i] ?? false });
  }
  return segments;
}
