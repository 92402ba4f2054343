export {
  MAX_HISTORY,
  canRedo,
  canUndo,
  createActionHistory,
  emptyHistory,
  recordAction,
  type ActionHistory,
  type ActionHistoryOptions,
  type ActionInput,
  type HistoryEntry,
  type HistoryState,
  type HistoryStep,
} from "./actionHistory";
export { useActionHistory, type ActionHistoryValue } from "./useActionHistory";
