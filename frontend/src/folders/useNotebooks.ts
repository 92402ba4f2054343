// The sidebar's own writes; after each one the dashboard reloads the folder list.
import { useState } from "react";
import toast from "react-hot-toast";
import type { FolderRow } from "../data";
import { readJson, writeJson } from "../services/storage";
import { dispatchUiEvent } from "../shell";
import { folderDrop, type DropZone } from "./folderRules";
import type { IconSize } from "./folderIcons";
import { createNotebook, renameFolder, storeIconImage, updateFolder } from "./folderStore";

const EXPANDED_KEY = "notebooks-expanded";
const isExpanded = (v: unknown): v is Record<string, boolean> => typeof v === "object" && v !== null && !Array.isArray(v);
const refresh = () => dispatchUiEvent("corvella:folders-refresh");

export function useNotebooks(folders: readonly FolderRow[]) {
  const [expanded, setExpandedState] = useState<Record<string, boolean>>(() => readJson(EXPANDED_KEY, isExpanded, {}));
  const setExpanded = (id: string, open: boolean) =>
    setExpandedState((all) => {
      const next = { ...all, [id]: open };
      writeJson(EXPANDED_KEY, next);
      return next;
    });

  const create = async (name: string, parentId: string | null) => {
    const error = await createNotebook(name, parentId, folders.length);
    if (error) return void toast.error(error);
    if (parentId) setExpanded(parentId, true);
    refresh();
  };

  const rename = async (id: string, name: string) => {
    const error = await renameFolder(id, name);
    if (error) return void toast.error(error);
    refresh();
  };

  const drop = async (draggedId: string, targetId: string, zone: DropZone) => {
    const move = folderDrop(folders, draggedId, targetId, zone);
    if (move === null) return;
    if ("error" in move) return void toast.error(move.error);
    const error = await updateFolder(draggedId, move, "Failed to move notebook");
    if (error) return void toast.error(error);
    if (move.parent_id) setExpanded(move.parent_id, true);
    refresh();
  };

  const moveTo = async (id: string, parentId: string | null) => {
    const error = await updateFolder(id, { parent_id: parentId }, "Failed to move notebook");
    if (error) return void toast.error(error);
    if (parentId) setExpanded(parentId, true);
    refresh();
  };

  const setIcon = async (id: string, icon: string | null) => {
    const error = await updateFolder(id, { icon }, "Failed to set icon");
    if (error) return void toast.error(error);
    refresh();
  };

  const setIconImage = async (id: string, file: File) => {
    let icon: string;
    try {
      icon = await storeIconImage(file);
    } catch {
      return void toast.error("Failed to set icon");
    }
    await setIcon(id, icon);
  };

  const setIconSize = async (id: string, size: IconSize) => {
    const error = await updateFolder(id, { icon_size: size }, "Failed to set icon size");
    if (error) return void toast.error(error);
    refresh();
  };

  return { expanded, setExpanded, create, rename, drop, moveTo, setIcon, setIconImage, setIconSize };
}
