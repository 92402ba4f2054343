// The dashboard's undo/redo history: a list of recorded actions with a cursor.
// The rules are plain functions over the state; `createActionHistory` wraps them
// in a small store that runs the asynchronous steps one at a time.

export const MAX_HISTORY = 50;

export type HistoryStep = () => Promise<unknown> | unknown;

/** What the dashboard records: it names the action and supplies both steps. */
export interface ActionInput<D = unknown> {
  type: string;
  description: string;
  data?: D;
  undo: HistoryStep;
  redo: HistoryStep;
}

export interface HistoryEntry<D = unknown> extends ActionInput<D> {
  id: string;
  timestamp: number;
}

export interface HistoryState {
  /** Oldest first, at most `MAX_HISTORY`. */
  history: readonly HistoryEntry[];
  /** The entry the next undo reverses; -1 when there is none. */
  currentIndex: number;
  isUndoRedoInProgress: boolean;
}

export const emptyHistory: HistoryState = { history: [], currentIndex: -1, isUndoRedoInProgress: false };

export const canUndo = (s: HistoryState): boolean => s.currentIndex >= 0 && !s.isUndoRedoInProgress;

export const canRedo = (s: HistoryState): boolean => s.currentIndex < s.history.length - 1 && !s.isUndoRedoInProgress;

/** Appends an entry after the cursor: the undone tail is dropped and only the newest 50 are kept. */
export function recordAction(state: HistoryState, input: ActionInput, now: number, random: number): HistoryState {
  if (state.isUndoRedoInProgress) return state;
  const entry: HistoryEntry = { ...input, id: `${input.type}_${now}_${random}`, timestamp: now };
  const kept = [...state.history.slice(0, state.currentIndex + 1), entry].slice(-MAX_HISTORY);
  return { ...state, history: kept, currentIndex: Math.min(state.currentIndex + 1, MAX_HISTORY - 1) };
}

export interface ActionHistory {
  getState(): HistoryState;
  subscribe(fn: () => void): () => void;
  addAction(input: ActionInput): void;
  undo(): Promise<void>;
  redo(): Promise<void>;
  clearHistory(): void;
}

export interface ActionHistoryOptions {
  now?: () => number;
  random?: () => number;
}

export function createActionHistory({ now = Date.now, random = Math.random }: ActionHistoryOptions = {}): ActionHistory {
  let state = emptyHistory;
  const listeners = new Set<() => void>();
  const set = (next: HistoryState) => {
    if (next === state) return;
    state = next;
    for (const fn of [...listeners]) fn();
  };

  // One step at a time: the running mark is set before the step is awaited
  // and cleared whatever it does, so undo never overlaps redo.
  async function step(kind: "undo" | "redo"): Promise<void> {
    const index = kind === "undo" ? state.currentIndex : state.currentIndex + 1;
    const entry = state.history[index];
    if (state.isUndoRedoInProgress || !entry || (kind === "undo" ? !canUndo(state) : !canRedo(state))) return;
    set({ ...state, isUndoRedoInProgress: true });
    try {
      await entry[kind]();
      // A history cleared meanwhile has no cursor left to move.
      if (state.history[index] === entry) set({ ...state, currentIndex: kind === "undo" ? index - 1 : index });
    } catch (error) {
      console.error(kind === "undo" ? "Error during undo:" : "Error during redo:", error);
    } finally {
      set({ ...state, isUndoRedoInProgress: false });
    }
  }

  return {
    getState: () => state,
    subscribe(fn) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
    addAction: (input) => set(recordAction(state, input, now(), random())),
    undo: () => step("undo"),
    redo: () => step("redo"),
    clearHistory: () => set({ ...state, history: [], currentIndex: -1 }),
  };
}
