export { NotesPage } from "./NotesPage";
export { saveNoteElsewhere } from "./saveNoteElsewhere";
export { sortNotes } from "./listRules";
export { isSortMode } from "./noteRecords";
export { loadSortMode, restoreNotes, trashNotes } from "./noteWrites";
export { notePreview } from "./notePreview";
