export { NoteEditorPanel, type NoteEditorPanelHandle, type NoteEditorPanelProps } from "./NoteEditorPanel";
export type { NoteDraft } from "./noteDraft";
export { validateNote, type NoteFieldsToCheck } from "./noteRules";
export { noteStatistics, type NoteStatistics } from "./noteStatistics";
export type { PendingLink } from "./pendingLink";
