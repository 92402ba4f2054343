import { useLayoutEffect, useRef, useState, type RefObject } from "react";
import type { EditorHandle } from "../types";
import type { DraftSnapshot, NoteDraftStore } from "./draftStore";
import type { PendingLink } from "./pendingLink";
import { useCaretToEnd, usePendingLink, useSaveOnHide, useSpellcheck } from "./usePanelEffects";
import { copyNoteLink, hasBlockData, usePanelTools } from "./usePanelTools";
import { useFindInNote } from "./useFindInNote";
import { useVoiceInput } from "./useVoiceInput";

export interface PanelHost {
  onToggleSplitView(): void;
  isActive: boolean;
  pendingLink: PendingLink | null;
  onLinkInserted(): void;
}

/** Everything the panel's body shows and does, beside the draft itself. */
export function usePanel(store: NoteDraftStore, draft: DraftSnapshot, editor: RefObject<EditorHandle | null>, host: PanelHost) {
  const { fields, generation, savedId } = draft;
  const [blockFor, setBlockFor] = useState({ generation, on: hasBlockData(fields.content) });
  // Another note chooses its editor afresh.
  const blockMode = blockFor.generation === generation ? blockFor.on : hasBlockData(fields.content);
  const [more, setMore] = useState(false);
  const [statsOpen, setStatsOpen] = useState(false);
  const [spellCheck, toggleSpellcheck] = useSpellcheck();
  const find = useFindInNote(fields.content, editor);
  const voice = useVoiceInput(editor);
  const tools = usePanelTools(store, editor, host.onToggleSplitView);
  const frame = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => store.setFlush(() => editor.current?.flush?.()), [store, editor]);
  useSaveOnHide(store.saveNow);
  usePendingLink(host.pendingLink, editor, frame, host.onLinkInserted);
  const touch = useCaretToEnd(generation, host.isActive && !find.open, editor);

  const onKeyDown = (event: React.KeyboardEvent) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === "s" || key === "enter") store.saveNow();
    else if (key === "f") find.openBar();
    else return;
    event.preventDefault();
  };

  return {
    /** For the panel's root: a click or key of the user's own keeps the caret where they put it. */
    touch,
    frame,
    blockMode,
    toggleBlockMode: () => {
      // The other editor starts from the content as typed.
      store.flush();
      setBlockFor({ generation, on: !blockMode });
    },
    more,
    toggleMore: () => setMore(!more),
    statsOpen,
    toggleStats: () => setStatsOpen(!statsOpen),
    spellCheck,
    toggleSpellcheck,
    find,
    voice,
    tools,
    onKeyDown,
    canCopyLink: savedId !== null,
    copyLink: () => savedId && void copyNoteLink(savedId),
  };
}
