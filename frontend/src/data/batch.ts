// Several writes in one host transaction: every step is stored or none is.
// Builders are passed built but not awaited; awaiting one would run it alone.
import { App, type BatchStep } from "../services/host";
import { failureEnvelope, failureMessage, successEnvelope, type Envelope } from "./envelope";
import type { QueryBuilder } from "./queryBuilder";
import type { TableName, Tables } from "./tables";

type WriteBuilder = QueryBuilder<TableName, unknown>;

/** Each step's answer: the rows its single operation would have answered. */
export type BatchAnswers<Q extends readonly WriteBuilder[]> = {
  -readonly [K in keyof Q]: Q[K] extends { readonly table: infer T extends TableName } ? Tables[T][] : never;
};

/** The step a builder stands for, or why it cannot be one. */
export function batchStep(q: WriteBuilder): BatchStep | Error {
  switch (q.op) {
    case "insert":
    case "upsert":
      return { op: q.op, table: q.table, rows: q.rows };
    case "update":
      return { op: "update", table: q.table, values: q.values, options: q.queryOptions() };
    case "delete":
      return { op: "delete", table: q.table, options: q.queryOptions() };
    case "select":
      return new Error(`batch: a select of ${q.table} cannot be batched`);
  }
}

/** Never rejects: a refused step, a missing host or an unreadable answer become a 500 envelope. */
export async function runBatch<const Q extends readonly WriteBuilder[]>(builders: Q): Promise<Envelope<BatchAnswers<Q>>> {
  try {
    const steps = builders.map((q) => {
      const step = batchStep(q);
      if (step instanceof Error) throw step;
      return step;
    });
    const answers: unknown = steps.length === 0 ? [] : JSON.parse(await App.DBBatch(steps));
    if (!Array.isArray(answers) || answers.length !== steps.length) throw new Error("batch: unexpected answer from the host");
    // Each answer is rows JSON of the step's table, as the single operations answer.
    return successEnvelope(answers, "all") as Envelope<BatchAnswers<Q>>;
  } catch (thrown) {
    const message = failureMessage(thrown);
    console.error("[local-db] batch failed:", message);
    return failureEnvelope(message) as Envelope<BatchAnswers<Q>>;
  }
}
