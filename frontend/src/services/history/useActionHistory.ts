import { useState, useSyncExternalStore } from "react";
import { canRedo, canUndo, createActionHistory, type ActionHistory, type ActionInput, type HistoryEntry } from "./actionHistory";

export interface ActionHistoryValue {
  addAction(input: ActionInput): void;
  undo(): Promise<void>;
  redo(): Promise<void>;
  clearHistory(): void;
  canUndo: boolean;
  canRedo: boolean;
  history: readonly HistoryEntry[];
  currentIndex: number;
  isUndoRedoInProgress: boolean;
}

/** The history of the calling component; it lives as long as that component (memory only). */
export function useActionHistory(): ActionHistoryValue {
  const [store] = useState<ActionHistory>(() => createActionHistory());
  const state = useSyncExternalStore(store.subscribe, store.getState);
  return {
    addAction: store.addAction,
    undo: store.undo,
    redo: store.redo,
    clearHistory: store.clearHistory,
    canUndo: canUndo(state),
    canRedo: canRedo(state),
    history: state.history,
    currentIndex: state.currentIndex,
    isUndoRedoInProgress: state.isUndoRedoInProgress,
  };
}
