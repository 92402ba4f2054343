import { useState, type RefObject } from "react";
import { toast } from "sonner";
import type { CheckboxShape, EditorHandle } from "../types";
import type { NoteDraftStore } from "./draftStore";
import { copyText } from "../../services/clipboard";
import { noteLinkAddress } from "./noteLink";

const nextShape: Record<CheckboxShape, CheckboxShape> = { default: "round", round: "square", square: "default" };
const blockMarker = "<!-- BLOCK_DATA_V1:";

export const hasBlockData = (content: string) => content.includes(blockMarker);

export async function copyNoteLink(id: string): Promise<void> {
  if (await copyText(noteLinkAddress(window.location, id))) toast.success("Link copied!");
  else toast.error("Failed to copy link");
}

/** The actions of the tools column and the compact menu. */
export function usePanelTools(store: NoteDraftStore, editor: RefObject<EditorHandle | null>, onToggleSplitView: () => void) {
  const [shape, setShape] = useState<CheckboxShape>("default");
  return {
    togglePin: () => store.edit({ pinned: !store.getSnapshot().fields.pinned }),
    resetCheckboxes: () => {
      editor.current?.uncheckAllCheckboxes();
      toast.success("Tasks reset");
    },
    cycleCheckboxShape: () => {
      const next = nextShape[shape];
      setShape(next);
      editor.current?.setAllCheckboxesStyle(next);
      toast.success("Checkbox shape changed");
    },
    splitView: () => {
      store.saveNow();
      onToggleSplitView();
    },
  };
}
