export { NotesPage } from "./NotesPage";
