// Every folder write, through the data client. Each returns the message to
// show when it fails (null on success), so callers only decide the toast.
import { dataClient, isUuid, LOCAL_USER_ID, newId, type FolderRow } from "../data";
import { storeFile } from "../services/attachments";
import { iconExtension } from "./folderIcons";
import { folderError, nameError, nameTaken, pickColor } from "./folderRules";

export async function loadFolders(): Promise<FolderRow[] | null> {
  const { data, error } = await dataClient.from("folders").select("*").eq("user_id", LOCAL_USER_ID).order("position", { ascending: true });
  return error ? null : (data ?? []);
}

export type Created = { row: FolderRow | null } | { error: string };

/** A project from the tabs: unique name, a palette colour, last position. */
export async function createProject(folders: readonly FolderRow[], name: string): Promise<Created> {
  const trimmed = name.trim();
  if (trimmed === "") return { error: "Folder name cannot be empty" };
  if (nameTaken(folders, trimmed)) return { error: "A folder with this name already exists" };
  const row = { id: newId(), name: trimmed, user_id: LOCAL_USER_ID, created_at: new Date().toISOString(), position: folders.length, color: pickColor(folders) };
  const invalid = folderError(row);
  if (invalid) return { error: invalid };
  const { data, error } = await dataClient.from("folders").insert(row).select().maybeSingle();
  if (error) return { error: "Error creating folder" };
  return { row: data ? { ...data, name: trimmed } : null };
}

/** A notebook from the sidebar: no colour and no duplicate check. */
export async function createNotebook(name: string, parentId: string | null, position: number): Promise<string | null> {
  const { error } = await dataClient.from("folders").insert({ id: newId(), name: name.trim(), user_id: LOCAL_USER_ID, parent_id: parentId, position });
  return error ? "Failed to create notebook" : null;
}

export async function renameFolder(id: string, name: string): Promise<string | null> {
  const invalid = nameError(name);
  if (invalid) return invalid;
  const { error } = await dataClient.from("folders").update({ name: name.trim() }).eq("id", id);
  return error ? "Error renaming folder" : null;
}

/** Its notes (trashed ones too) lose their folder first; sub-notebooks keep their parent id. */
export async function deleteFolder(id: string): Promise<string | null> {
  if (!isUuid(id)) return "Invalid folder ID format";
  try {
    const notes = await dataClient.from("notes").update({ folder_id: null }).eq("folder_id", id);
    if (notes.error) return "Error updating notes in folder";
    const folder = await dataClient.from("folders").delete().eq("id", id);
    return folder.error ? "Error deleting folder" : null;
  } catch {
    return "Error deleting project";
  }
}

export async function writeFolderOrder(folders: readonly FolderRow[]): Promise<string | null> {
  const results = await Promise.all(folders.map((f, position) => dataClient.from("folders").update({ position }).eq("id", f.id)));
  return results.some((r) => r.error) ? "Failed to save folder order" : null;
}

export async function updateFolder(id: string, values: Partial<Pick<FolderRow, "parent_id" | "position" | "icon" | "icon_size">>, failure: string) {
  const { error } = await dataClient.from("folders").update(values).eq("id", id);
  return error ? failure : null;
}

/** Moves notes into a folder, or out of every folder with null. */
export async function moveNotes(ids: readonly string[], folderId: string | null): Promise<boolean> {
  if (ids.length === 0) return true;
  const { error } = await dataClient.from("notes").update({ folder_id: folderId }).in("id", ids);
  return !error;
}

/** An uploaded icon stored as an attachment: its path, or the data URL itself when the host cannot store it. */
export function storeIconImage(file: File): Promise<string> {
  return storeFile(file, iconExtension(file.name));
}
