export type { BlockEditorProps, CheckboxShape, EditorHandle, EditorProps, NoteSummary } from "./types";
export { Editor } from "./rich";
export { BlockEditor } from "./blocks";
export { NoteEditorPanel, validateNote, type NoteDraft, type NoteEditorPanelHandle, type PendingLink } from "./panel";
