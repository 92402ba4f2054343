// The one object screens use for their data.
import { auth } from "./auth";
import type { Row } from "./envelope";
import { QueryBuilder } from "./queryBuilder";

export const dataClient = {
  /** A fresh builder for every call, so queries never share state. */
  from<T = Row>(table: string): QueryBuilder<T> {
    return new QueryBuilder<T>(table);
  },
  auth,
} as const;
