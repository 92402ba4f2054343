export { ShareDialog } from "./ShareDialog";
export { NoteCardPreview } from "./NoteCardPreview";
