export { NotesPage } from "./NotesPage";
export { saveNoteElsewhere } from "./saveNoteElsewhere";
