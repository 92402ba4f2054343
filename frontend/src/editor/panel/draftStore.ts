// The panel's editing state and its save rules: dirty tracking against the
// last save or load, validation, the 10-second autosave and the close step.
// Plain code with a subscribe/snapshot pair, so it runs without React. The
// editor may hold typed content back until typing pauses: a key only marks
// the draft dirty, and every step that reads the content first flushes it.
import type { NoteRow } from "../../data";
import { parseTags } from "../../tags";
import { buildDraft, fieldsOf, isNewNote, sameFields, type DraftFields, type NoteDraft } from "./noteDraft";
import { contentError, titleError } from "./noteRules";

export const AUTOSAVE_MS = 10_000;
export const fixErrorsMessage = "Please fix errors before saving the note";

export interface DraftHost {
  onSave(note: NoteDraft, keepOpen: boolean): void;
  onClose(): void;
  onRefusedClose(message: string): void;
  newId(): string;
  now(): string;
}

export interface DraftSnapshot {
  fields: DraftFields;
  dirty: boolean;
  titleError: string | null;
  contentError: string | null;
  /** The id the note is stored under, once it is. */
  savedId: string | null;
  /** Grows when another note is loaded: the title field and the editor remount on it. */
  generation: number;
}

type EditableField = "title" | "content" | "pinned" | "tags";

/** What the panel did with a change made to its note elsewhere. */
export type OutsideChange = "shown" | "unchanged" | "kept";

const loadKey = (note: NoteRow | null) =>
  note ? `${note.id}|${note.pinned}|${note.is_protected}|${note.password ?? ""}|${note.tags}` : "new";

const sameTags = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((t, i) => t === b[i]);

const storedId = (note: NoteRow | null) => (note && !isNewNote(note) ? note.id : null);

export class NoteDraftStore {
  private note: NoteRow | null;
  private key: string;
  private baseline: DraftFields;
  private snapshot: DraftSnapshot;
  private newNoteId: string | null = null;
  /** A save went out since the last load, so the host holds the baseline. */
  private savedSinceLoad = false;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private flushEdits: () => void = () => {};
  private readonly listeners = new Set<() => void>();

  constructor(
    note: NoteRow | null,
    private host: DraftHost,
  ) {
    this.note = note;
    this.key = loadKey(note);
    this.baseline = fieldsOf(note);
    this.snapshot = {
      fields: this.baseline,
      dirty: false,
      titleError: null,
      contentError: null,
      savedId: storedId(note),
      generation: 0,
    };
  }

  subscribe = (fn: () => void): (() => void) => {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  };

  getSnapshot = (): DraftSnapshot => this.snapshot;

  setHost(host: DraftHost): void {
    this.host = host;
  }

  /** How to bring in what the editor holds back; it reports through edit(). */
  setFlush(flush: () => void): void {
    this.flushEdits = flush;
  }

  /** Brings the typed content the editor holds back into the draft. */
  flush = (): void => {
    this.flushEdits();
  };

  /** Takes a note from the host; only a change of id, pin, protection or tags reloads. */
  load(note: NoteRow | null): void {
    const key = loadKey(note);
    // What was typed belongs to the note it was typed in.
    if (key !== this.key) this.flush();
    const previous = this.note;
    this.note = note;
    if (key === this.key) return;
    this.key = key;
    const sameNote = previous !== null && note !== null && previous.id === note.id;
    const savedNew = note !== null && note.id === this.newNoteId;
    if (sameNote || savedNew) {
      // Same note, new flags: keep what was typed, take the flags as stored.
      const flags = { pinned: note.pinned, is_protected: note.is_protected, password: note.password ?? "" };
      // Tags changed elsewhere (a rename across notes) show unless the tags here were edited since.
      const stored = parseTags(note.tags);
      const tagsEdited = !sameTags(this.snapshot.fields.tags, this.baseline.tags);
      const tags = sameTags(stored, this.baseline.tags) || tagsEdited ? this.snapshot.fields.tags : stored;
      this.baseline = { ...this.baseline, ...flags, tags: stored };
      this.set({ fields: { ...this.snapshot.fields, ...flags, tags }, savedId: storedId(note) ?? this.snapshot.savedId });
      return;
    }
    this.newNoteId = null;
    this.savedSinceLoad = false;
    this.baseline = fieldsOf(note);
    this.set({
      fields: this.baseline,
      dirty: false,
      titleError: null,
      contentError: null,
      savedId: storedId(note),
      generation: this.snapshot.generation + 1,
    });
    this.restartTimer();
  }

  /**
   * The note as stored after a change made elsewhere. Without unsaved typing
   * the panel shows it at once ("shown"; "unchanged" when it shows it already).
   * With unsaved typing the draft stays as typed ("kept"): the caller saves it,
   * and the store keeps the other text as a version.
   */
  takeOutside(note: NoteRow): OutsideChange {
    this.flush();
    if (this.snapshot.dirty) return "kept";
    const fields = fieldsOf(note);
    const same = sameFields(fields, this.snapshot.fields);
    this.note = note;
    this.key = loadKey(note);
    this.baseline = fields;
    if (same) return "unchanged";
    this.set({ fields, titleError: null, contentError: null, generation: this.snapshot.generation + 1 });
    return "shown";
  }

  edit(patch: Partial<Pick<DraftFields, EditableField>>): void {
    const fields = { ...this.snapshot.fields, ...patch };
    this.set({ fields, ...this.errorsOf(fields) });
    this.restartTimer();
  }

  /** A key changed the content, which the editor reports later: the draft is dirty at once. */
  markEdited = (): void => {
    if (!this.snapshot.dirty) this.set({ dirty: true });
    this.restartTimer();
  };

  /** Protection changes mark the note dirty whatever the baseline says. */
  setProtection(is_protected: boolean, password: string): void {
    this.set({ fields: { ...this.snapshot.fields, is_protected, password } }, true);
  }

  validate(): boolean {
    const errors = this.errorsOf(this.snapshot.fields);
    this.set(errors);
    return !errors.titleError && !errors.contentError;
  }

  /** The autosave step: saves (keeping the panel open) when dirty and valid. */
  saveNow = (): boolean => {
    this.flush();
    if (!this.snapshot.dirty || !this.validate()) return false;
    this.save(true);
    return true;
  };

  /** The close step. */
  close = (): void => {
    this.flush();
    const { fields, dirty } = this.snapshot;
    const unchanged = this.note && !isNewNote(this.note) && sameFields(fields, fieldsOf(this.note));
    if (unchanged || (this.savedSinceLoad && !dirty)) {
      this.host.onClose();
      return;
    }
    if (!this.validate()) {
      this.host.onRefusedClose(fixErrorsMessage);
      return;
    }
    this.save(false);
    this.host.onClose();
  };

  start(): void {
    this.restartTimer();
  }

  dispose(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }

  private save(keepOpen: boolean): void {
    const { fields } = this.snapshot;
    this.newNoteId ??= this.host.newId();
    const draft = buildDraft(this.note, fields, this.newNoteId, this.host.now());
    this.baseline = fields;
    this.savedSinceLoad = true;
    this.set({ dirty: false, savedId: draft.id });
    this.host.onSave(draft, keepOpen);
  }

  private restartTimer(): void {
    this.dispose();
    this.timer = setTimeout(() => {
      this.timer = null;
      this.saveNow();
    }, AUTOSAVE_MS);
  }

  private errorsOf(fields: DraftFields) {
    return { titleError: titleError(fields.title), contentError: contentError(fields.content) };
  }

  private set(patch: Partial<DraftSnapshot>, forceDirty = false): void {
    const next = { ...this.snapshot, ...patch };
    if (patch.fields) next.dirty = forceDirty || !sameFields(next.fields, this.baseline);
    this.snapshot = next;
    for (const fn of this.listeners) fn();
  }
}
