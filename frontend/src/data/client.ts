// The one object screens use for their data.
import { auth } from "./compat";
import { runBatch } from "./batch";
import { QueryBuilder } from "./queryBuilder";
import type { TableName } from "./tables";

export const dataClient = {
  /** A fresh builder for every call, so queries never share state. */
  from<T extends TableName>(table: T): QueryBuilder<T> {
    return new QueryBuilder(table);
  },
  /** Built, unawaited write builders run in one transaction: all are stored or none. */
  batch: runBatch,
  auth,
} as const;
