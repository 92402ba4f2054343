// One queued action written again through the data client. Resolves true when
// the store took it; queries never reject, so false covers every failure.
import { dataClient } from "../../data";
import type { QueuedAction } from "./queuedAction";

export async function replayAction(action: QueuedAction, now: () => number = Date.now): Promise<boolean> {
  const notes = () => dataClient.from("notes");
  switch (action.type) {
    case "INSERT":
      return !(await notes().upsert(action.payload)).error;
    case "UPDATE": {
      const { id, ...values } = action.payload;
      return !(await notes().update(values).eq("id", id)).error;
    }
    case "DELETE": {
      const deletedAt = new Date(now()).toISOString();
      return !(await notes().update({ is_deleted: true, deleted_at: deletedAt }).eq("id", action.payload)).error;
    }
    case "REORDER": {
      // Sent together; the reorder counts as done only when every position landed.
      const results = await Promise.all(action.payload.map(({ id, position }) => notes().update({ position }).eq("id", id)));
      return results.every((r) => !r.error);
    }
    case "TAGS": {
      const results = await Promise.all(action.payload.map(({ id, tags }) => notes().update({ tags }).eq("id", id)));
      return results.every((r) => !r.error);
    }
  }
}
