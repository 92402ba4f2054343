// The record a save from the editor stores: which columns come from the
// editor and which from the note as the dashboard holds it.
import type { NoteRow } from "../data";
import type { NoteDraft } from "../editor";

/**
 * `previous` is the note as listed (none for a new note). The folder is the
 * one the editor names, else the note's own, else (a new note) the open folder.
 */
export function savedRecord(draft: NoteDraft, id: string, previous: NoteRow | undefined, activeFolderId: string | null, now: string): NoteRow {
  return {
    id,
    title: draft.title ?? "",
    content: draft.content ?? "",
    user_id: draft.user_id,
    pinned: draft.pinned ?? false,
    position: previous ? previous.position : 0,
    created_at: previous ? previous.created_at : now,
    updated_at: now,
    folder_id: draft.folder_id !== undefined ? draft.folder_id : previous ? previous.folder_id : activeFolderId,
    is_protected: draft.is_protected ?? false,
    password: draft.password || null,
    is_deleted: 0,
    deleted_at: null,
    tags: draft.tags,
  };
}
