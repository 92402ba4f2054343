// What a built query is, apart from the builder that makes it: the runner and
// the batch read these, so they need not import the builder that imports them.
import type { RowWanted } from "./envelope";
import type { TableName } from "./tables";

export type QueryOp = "select" | "insert" | "upsert" | "update" | "delete";
export type FilterOp = "eq" | "neq" | "in" | "is";

export interface Filter {
  column: string;
  op: FilterOp;
  value: unknown;
}

export interface OrderSpec {
  column: string;
  ascending: boolean;
}

/** The query options the bridge reads for select, update and delete. */
export interface QueryOptions {
  filters: Filter[];
  order: OrderSpec[];
  limit: number;
  /** The columns a select reads; absent for whole rows. */
  columns?: string[];
  /** An update of note text: the `updated_at` its text started from (a stored note with another keeps its text as a version). */
  expected_updated_at?: string | null;
  /** An update of note text that keeps the text it replaces as a version in any case (a restore). */
  keep_version?: boolean;
}

/** One table operation, ready to send. */
export interface BuiltQuery<T extends TableName = TableName> {
  readonly table: T;
  readonly op: QueryOp;
  readonly rows: unknown;
  readonly values: Record<string, unknown> | null;
  queryOptions(): QueryOptions;
  /** The query options text the bridge reads for select, update and delete. */
  optsJSON(): string;
  /** Which rows the caller asked for. */
  rowWanted(): RowWanted;
}
