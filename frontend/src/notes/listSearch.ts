// One committed list search over light rows. The host, which holds the
// contents, answers which notes match; this page reads the content of a note
// itself only where that answer does not stand: a row changed since it was
// asked, a note with a save of this page still on its way or queued, a note
// the host left unsure, or every note when there is no host to ask.
import type { ListedNote } from "./noteRecords";
import { SearchTexts, type NoteSearch } from "./searchTexts";

/** What the host's `MatchNotes` answers. */
export interface HostMatch {
  hits: string[];
  unsure: string[];
}

const isIds = (value: unknown): value is string[] => Array.isArray(value) && value.every((id) => typeof id === "string");

/** The host's answer read from its text; null when it is not one. */
export function parseHostMatch(text: string): HostMatch | null {
  try {
    const value = JSON.parse(text) as Partial<HostMatch> | null;
    return value && isIds(value.hits) && isIds(value.unsure) ? { hits: value.hits, unsure: value.unsure } : null;
  } catch {
    return null;
  }
}

/** Which version of a note's content the store holds; a save changes the stamp, an edit elsewhere at least the preview. */
export const versionOf = (note: ListedNote) => `${note.updated_at ?? ""}\n${note.preview}`;

export class ListSearch {
  /** The contents this page read itself, and the titles it looked at. */
  readonly texts = new SearchTexts();
  private hits: ReadonlySet<string> = new Set();
  private unsure: ReadonlySet<string> = new Set();
  // The rows the answer was given for, and the rows whose content was read
  // here: a row is replaced, never changed, when its note changes.
  private answered = new WeakSet<object>();
  private readRows = new WeakSet<object>();
  private local: ReadonlySet<string> = new Set();
  private answer: "none" | "given" | "none possible" = "none";

  constructor(readonly words: readonly string[]) {}

  /** Takes the host's answer for the rows it was asked about. */
  takeAnswer(asked: readonly ListedNote[], match: HostMatch): void {
    this.hits = new Set(match.hits);
    this.unsure = new Set(match.unsure);
    this.answered = new WeakSet(asked);
    this.answer = "given";
  }

  /** The host cannot be asked: this page decides every note. */
  hostless(): void {
    this.answer = "none possible";
  }

  get answerGiven(): boolean {
    return this.answer === "given";
  }

  /** Whether the host has answered or cannot: until then this page reads nothing. */
  get asked(): boolean {
    return this.answer !== "none";
  }

  /** The notes whose content this page has a newer version of than the store. */
  setLocal(ids: ReadonlySet<string>): void {
    this.local = ids;
  }

  // A row read before under another object (the list was read again) needs no second read.
  private readHere(note: ListedNote): boolean {
    if (this.readRows.has(note)) return true;
    if (!this.texts.hasContent(note.id) || !this.texts.isCurrent(note.id, versionOf(note))) return false;
    this.readRows.add(note);
    return true;
  }

  private hostDecides(note: { id: string }): boolean {
    return this.answer === "given" && this.answered.has(note) && !this.unsure.has(note.id) && !this.local.has(note.id);
  }

  /** The notes this page must read the content of to decide them (none before the host's answer). */
  toRead(notes: readonly ListedNote[]): ListedNote[] {
    if (!this.asked) return [];
    return notes.filter((n) => !this.readHere(n) && !this.hostDecides(n));
  }

  putContent(note: ListedNote, content: string): void {
    this.texts.putContent(note.id, content, versionOf(note));
    this.readRows.add(note);
  }

  /** Whether the note is shown; one not decided yet only when its title decides. */
  shows(note: { id: string; title: string }): boolean {
    if (!this.readRows.has(note) && this.hostDecides(note)) return this.hits.has(note.id);
    return this.texts.matches(note, this.words) === true;
  }

  /** The search as the lists apply it; `complete` once no note waits to be decided. */
  view(complete: boolean): NoteSearch {
    return { words: this.words, complete, shows: (note) => this.shows(note) };
  }
}
