export { NotesPage } from "./NotesPage";
export { saveNoteElsewhere } from "./saveNoteElsewhere";
export { restoreNotes, trashNotes } from "./noteWrites";
