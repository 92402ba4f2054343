export {
  REPLAY_PAUSE_MS,
  RETRY_INTERVAL_MS,
  SYNCED_MESSAGE,
  createChangeQueue,
  loadQueue,
  type ChangeQueue,
  type ChangeQueueOptions,
} from "./changeQueue";
export { changeQueue, useChangeQueue } from "./instance";
export {
  QUEUE_KEY,
  isQueuedAction,
  type QueuedAction,
  type QueuedActionType,
  type NoteWriteRow,
  type QueuedPosition,
  type QueuePayloads,
} from "./queuedAction";
export { replayAction } from "./replayAction";
