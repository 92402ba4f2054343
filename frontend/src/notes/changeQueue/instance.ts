import { useSyncExternalStore } from "react";
import { createChangeQueue, type ChangeQueue } from "./changeQueue";
import { replayAction } from "./replayAction";

/** The UI's one change queue, created with the module. */
export const changeQueue: ChangeQueue = createChangeQueue({ write: (action) => replayAction(action) });

/** The number of writes waiting for a replay; re-renders as it changes. */
export function useChangeQueue(queue: ChangeQueue = changeQueue): number {
  return useSyncExternalStore(queue.subscribe, queue.getPendingActionsCount);
}
