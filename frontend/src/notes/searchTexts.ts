// What the list search reads of each note: the visible text of its title and
// content in lower case, worked out once per stored text rather than on every
// search. The lists hold light rows, so contents arrive after the list is
// drawn; a note whose content is not in yet cannot be decided, and says so.
import { markupToText } from "../services/markup";
import { parseTags, tagKey } from "../tags";

interface Entry {
  /** What the text was worked out from: the stored title, or the content's version key. */
  stored: string;
  text: string;
}

const visible = (markup: string) => markupToText(markup).toLowerCase();

/** What a search reads of a note: its title, and its tags as stored. */
export interface SearchedNote {
  id: string;
  title: string;
  tags?: string | undefined;
}

/** A word "#name" asks for exactly that tag; a bare "#" is an ordinary word. */
const tagWord = (word: string): string | null => (word.length > 1 && word.startsWith("#") ? word.slice(1) : null);

/** The committed search as the lists apply it. */
export interface NoteSearch {
  /** Lower-case words; none shows every note. */
  words: readonly string[];
  /** Whether the note is shown. */
  shows(note: SearchedNote): boolean;
  /** False while some contents are still being read: a note not shown yet may match. */
  complete: boolean;
  /** The tag the lists are filtered to, in its stored case; absent for none. */
  tag?: string | undefined;
}

export class SearchTexts {
  private readonly titles = new Map<string, Entry>();
  private readonly contents = new Map<string, Entry>();
  private readonly tags = new Map<string, { stored: string; keys: string[] }>();

  /** Takes a note's content, read at version `key` (the listed row's stamp and preview). */
  putContent(id: string, content: string, key: string): void {
    if (this.contents.get(id)?.stored !== key) this.contents.set(id, { stored: key, text: visible(content) });
  }

  /** Whether the content in is the one of version `key`. */
  isCurrent(id: string, key: string): boolean {
    return this.contents.get(id)?.stored === key;
  }

  hasContent(id: string): boolean {
    return this.contents.has(id);
  }

  /** Forgets notes that are gone, so the texts never outgrow the list. */
  keepOnly(ids: ReadonlySet<string>): void {
    for (const map of [this.titles, this.contents, this.tags]) for (const id of map.keys()) if (!ids.has(id)) map.delete(id);
  }

  /**
   * Whether every word occurs in the visible title, in a tag's name or in
   * the visible content; a word "#name" only in a tag of exactly that name.
   * Undefined when title and tags do not decide and the content is not in yet.
   */
  matches(note: SearchedNote, words: readonly string[]): boolean | undefined {
    if (words.length === 0) return true;
    const title = this.titleText(note.id, note.title);
    const tags = this.tagKeys(note.id, note.tags);
    const content = this.contents.get(note.id)?.text;
    let undecided = false;
    for (const word of words) {
      const tag = tagWord(word);
      if (tag !== null) {
        if (tags.includes(tag)) continue;
        return false;
      }
      if (title.includes(word) || tags.some((t) => t.includes(word))) continue;
      if (content === undefined) undecided = true;
      else if (!content.includes(word)) return false;
    }
    return undecided ? undefined : true;
  }

  /**
   * The search over these texts. Until every content is in, it shows only
   * the notes it can decide: a note whose title does not match waits, hidden,
   * for its content (which is read in the background) rather than being
   * shown and then taken away.
   */
  search(words: readonly string[], complete: boolean): NoteSearch {
    return { words, complete, shows: (note) => this.matches(note, words) === true };
  }

  private tagKeys(id: string, stored: string | undefined): string[] {
    if (stored === undefined) return [];
    let entry = this.tags.get(id);
    if (entry?.stored !== stored) {
      entry = { stored, keys: parseTags(stored).map(tagKey) };
      this.tags.set(id, entry);
    }
    return entry.keys;
  }

  private titleText(id: string, title: string): string {
    let entry = this.titles.get(id);
    if (entry?.stored !== title) {
      entry = { stored: title, text: visible(title) };
      this.titles.set(id, entry);
    }
    return entry.text;
  }
}
