// The dashboard's folder list and the active folder (carried in the location's "folder").
import { useCallback, useEffect, useState } from "react";
import toast from "react-hot-toast";
import { currentQuery, HOME_PATH, router, type FolderRow } from "../data";
import { useUiEvent } from "../shell";
import { reorderFolders } from "./folderRules";
import { createProject, deleteFolder, loadFolders, renameFolder, writeFolderOrder } from "./folderStore";

export interface FoldersState {
  folders: FolderRow[];
  activeFolderId: string | null;
  selectFolder(id: string | null): void;
  reload(): Promise<void>;
  create(name: string): Promise<boolean>;
  rename(id: string, name: string): Promise<boolean>;
  remove(id: string): Promise<boolean>;
  reorder(from: number, to: number): void;
}

export function selectFolderInLocation(id: string | null): void {
  const query = currentQuery();
  if (id === null) query.delete("folder");
  else query.set("folder", id);
  const search = query.toString();
  router.push(`${HOME_PATH}${search ? `?${search}` : ""}`);
}

/** `onDeleted` runs after a folder is gone: the dashboard clears its cache and reloads notes. */
export function useFolders(activeFolderId: string | null, onDeleted: () => void): FoldersState {
  const [folders, setFolders] = useState<FolderRow[]>([]);

  const reload = useCallback(async () => {
    const rows = await loadFolders();
    if (rows) setFolders(rows);
  }, []);
  useEffect(() => {
    let live = true;
    void loadFolders().then((rows) => {
      if (live && rows) setFolders(rows);
    });
    return () => {
      live = false;
    };
  }, []);
  useUiEvent("corvella:folders-refresh", () => void reload());

  const create = async (name: string) => {
    const result = await createProject(folders, name);
    if ("error" in result) {
      toast.error(result.error);
      return false;
    }
    if (result.row) {
      const row = result.row;
      setFolders((list) => [...list, row]);
    } else void reload();
    toast.success("Folder created successfully");
    return true;
  };

  const rename = async (id: string, name: string) => {
    const error = await renameFolder(id, name);
    if (error) {
      toast.error(error);
      return false;
    }
    setFolders((list) => list.map((f) => (f.id === id ? { ...f, name: name.trim() } : f)));
    toast.success("Folder renamed successfully");
    return true;
  };

  const remove = async (id: string) => {
    const error = await deleteFolder(id);
    if (error) {
      toast.error(error);
      return false;
    }
    setFolders((list) => list.filter((f) => f.id !== id));
    if (activeFolderId === id) selectFolderInLocation(null);
    onDeleted();
    toast.success("Project deleted successfully");
    return true;
  };

  const reorder = (from: number, to: number) => {
    if (from === to) return;
    const before = folders;
    const after = reorderFolders(folders, from, to);
    setFolders(after);
    void writeFolderOrder(after).then((error) => {
      if (!error) return;
      setFolders(before);
      toast.error(error);
    });
  };

  return { folders, activeFolderId, selectFolder: selectFolderInLocation, reload, create, rename, remove, reorder };
}
