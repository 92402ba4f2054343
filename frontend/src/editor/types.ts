// What the two editors and the note editor panel promise each other and the
// dashboard. Each side builds against these and nothing else.
import type { Ref } from "react";
import type { NoteRow } from "../data";

export type CheckboxShape = "default" | "round" | "square";

/** What the editors need of other notes: note links and the note picker. */
export type NoteSummary = Pick<NoteRow, "id" | "title">;

/** Offered by the rich-text editor to the panel that hosts it. */
export interface EditorHandle {
  focus(): void;
  /** Caret to the end of the content. */
  focusEnd(): void;
  insertNoteLink(id: string, title: string): void;
  getEditorEl(): HTMLElement | null;
  /**
   * Reports typed changes still waiting for a pause in typing, so onChange has
   * the latest content; absent from an editor that reports every change at once.
   */
  flush?(): void;
  /** Selects the index-th case-insensitive occurrence of the text and scrolls it to the middle. */
  findAndSelect(text: string, index: number): void;
  /** Unticks every checkbox; reports a change (and returns true) only when one was ticked. */
  uncheckAllCheckboxes(): boolean;
  /** Sets the shape on every checkbox; reports a change (and returns true) when the note has any. */
  setAllCheckboxesStyle(shape: CheckboxShape): boolean;
}

export interface EditorProps {
  /** The stored form; read when the editor mounts (the panel remounts it, by key, for another note). */
  initialContent: string;
  /**
   * The host's content as the area is placed, read instead of initialContent:
   * an editor this one replaces has reported its last keys by then.
   */
  latestContent?: (() => string) | undefined;
  /** Receives the stored form after every change; after typing, once it pauses or on flush. */
  onChange(content: string): void;
  /** A key changed the content; its stored form follows through onChange. */
  onEdit?: (() => void) | undefined;
  placeholder?: string | undefined;
  /** The in-note search text, while the find bar is open. */
  searchText?: string | undefined;
  /** Ctrl/Cmd+S: save now. */
  onSave?: (() => void) | undefined;
  /** Ctrl/Cmd+Enter: save now. */
  onSubmit?: (() => void) | undefined;
  notes: readonly NoteSummary[];
  /** The "Link Note" toolbar item: the dashboard enters link mode with the selected text. */
  onRequestLinkMode?: ((selectedText: string) => void) | undefined;
  spellCheck?: boolean | undefined;
  ref?: Ref<EditorHandle> | undefined;
}

export interface BlockEditorProps {
  initialContent: string;
  onChange(content: string): void;
  notes: readonly NoteSummary[];
}
