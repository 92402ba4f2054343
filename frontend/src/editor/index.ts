import { lazyScreen } from "../shell";
import type { NoteEditorPanelProps } from "./panel";

export type { BlockEditorProps, CheckboxShape, EditorHandle, EditorProps, NoteSummary } from "./types";
export { validateNote } from "./panel/noteRules";
export type { NoteDraft, NoteEditorPanelHandle, PendingLink } from "./panel";
export { AddTaskSlot, type AddTaskPopupProps } from "./panel/addTaskSlot";
// The theme editor arranges the selection toolbar's items; the toolbar itself stays out of the first bundle.
export { normalizeToolbarLayout, readToolbarLayout, saveToolbarLayout, type ToolbarLayout } from "./toolbar/layout";
export { toolbarItemIds, type ToolbarItemId } from "./toolbar/types";

// The editor's code arrives after the dashboard's first frame; a note opened before that shows once it has.
export const NoteEditorPanel = lazyScreen<NoteEditorPanelProps>(() => import("./panel").then((m) => m.NoteEditorPanel));
