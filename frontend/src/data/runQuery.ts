// Sends a builder to the host's query bridge and wraps the answer in an envelope.
import { App } from "../services/host";
import { failureEnvelope, failureMessage, successEnvelope, type Envelope } from "./envelope";
import type { BuiltQuery } from "./queryTypes";

// Filters, order and limit travel only with select, update and delete.
function callBridge(q: BuiltQuery): Promise<string> {
  switch (q.op) {
    case "select":
      return App.DBSelect(q.table, q.optsJSON());
    case "insert":
      return App.DBInsert(q.table, JSON.stringify(q.rows));
    case "upsert":
      return App.DBUpsert(q.table, JSON.stringify(q.rows));
    case "update":
      return App.DBUpdate(q.table, JSON.stringify(q.values), q.optsJSON());
    case "delete":
      return App.DBDelete(q.table, q.optsJSON());
  }
}

/** Never rejects: a refused call, a missing host or an unreadable answer become a 500 envelope. */
export async function runQuery<Result>(q: BuiltQuery): Promise<Envelope<Result>> {
  try {
    const text = await callBridge(q);
    // The row types follow the schema the host's registry admits; the JSON itself carries none.
    return successEnvelope(JSON.parse(text), q.rowWanted()) as Envelope<Result>;
  } catch (thrown) {
    const message = failureMessage(thrown);
    console.error(`[local-db] ${q.op} ${q.table} failed:`, message);
    return failureEnvelope(message) as Envelope<Result>;
  }
}
